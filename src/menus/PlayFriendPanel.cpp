/*
 * Runs the panel for playing a friend: hosting a match that is announced on the local network, or
 * joining one from the list of games found or by a typed address. ShowChoice, Host and OpenJoin
 * call stopNetwork before they switch pages, so the panel holds an announcer or a listener but not
 * both. Hosting and both ways of joining go through request, which calls startMatch and shows its
 * refusal. update drives the rest: the announcements, the typing and a refresh of the list once a
 * second.
 */
#include "menus/PlayFriendPanel.h"

#include <unistd.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/LanDiscovery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {
void show(GameObject* object, bool on) {
  if (object) object->setActive(on);
}

void say(Text* label, const std::string& text) {
  if (label) label->text = text;
}

// The device's name as the list shows it: printable, short.
std::string displayName() {
  char name[256] = {};
  // Asking for one byte less than the zero-filled buffer holds leaves a closing zero even when a
  // long name is cut short.
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "Friend";
  std::string out;
  for (const char* c = name; *c && out.size() < 24; ++c)
    if (*c >= 0x20 && *c <= 0x7e) out += *c;
  return out.empty() ? "Friend" : out;
}
}  // namespace

PlayFriendPanel::PlayFriendPanel() = default;
PlayFriendPanel::~PlayFriendPanel() = default;

std::string PlayFriendPanel::typeable(const std::string& text) {
  std::string out;
  for (char c : text) {
    const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                    c == '.' || c == ':' || c == '-' || c == '[' || c == ']';
    if (ok) out += c;
  }
  return out;
}

std::optional<FriendMatchRequest> PlayFriendPanel::parseAddress(const std::string& typed) {
  std::string text = typed;
  // A pasted address often comes with spaces or a line end around it.
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  // Blank text ends up empty: the erase above removes everything when it finds no other character,
  // and here npos + 1 wraps to 0.
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  if (text.empty() || text.size() > kMaxAddressChars || typeable(text) != text) return std::nullopt;
  std::string host = text;
  std::string port;
  // Brackets set the host apart from the port: "[fe80::1]:7000" gives host fe80::1 and port 7000,
  // "[fe80::1]" keeps the default port, and a bracket followed by anything but a colon is refused.
  if (text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    if (close + 1 < text.size()) {
      if (text[close + 1] != ':') return std::nullopt;
      port = text.substr(close + 2);
      if (port.empty()) return std::nullopt;
    }
  } else if (std::count(text.begin(), text.end(), ':') == 1) {
    const size_t colon = text.find(':');
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  } else if (std::count(text.begin(), text.end(), ':') > 1) {
    return std::nullopt;  // a bare IPv6 address needs brackets to tell its port apart
  }
  if (!AppServices::isNumericHost(host)) return std::nullopt;
  int portNumber = kDefaultPort;
  if (!port.empty()) {
    // At most five digits keep std::stoi within the int range; 70000 passes this test and is
    // refused by the range check below.
    if (port.size() > 5 || port[0] == '0' || port.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    portNumber = std::stoi(port);
    if (portNumber < 1 || portNumber > 65535) return std::nullopt;
  }
  return FriendMatchRequest{false, host, portNumber};
}

void PlayFriendPanel::ShowChoice() {
  stopNetwork();
  show(choosePage, true);
  show(hostPage, false);
  show(joinPage, false);
  say(status, "");
}

void PlayFriendPanel::Host() {
  stopNetwork();
  show(choosePage, false);
  show(hostPage, true);
  show(joinPage, false);
  say(hostAddress, "");
  // Announced only once the session waits: a game nobody can join is not listed.
  if (!request({true, "", kDefaultPort})) return;
  std::vector<std::string> addresses = LoopbackOnly ? std::vector<std::string>{} : lanLocalAddresses();
  if (addresses.empty()) addresses.push_back("127.0.0.1");
  std::string where;
  for (size_t i = 0; i < addresses.size() && i < 2; ++i)
    where += (i ? "   " : "") + addresses[i] + ":" + std::to_string(kDefaultPort);
  say(hostAddress, where);
  say(status, "Waiting for your friend...");
  announcer_ = std::make_shared<LanAnnouncer>(
      LanAnnouncement{kGameName, SimVersion, static_cast<uint16_t>(kDefaultPort), displayName()},
      kDiscoveryPort, lanBroadcastAddresses(LoopbackOnly));
}

void PlayFriendPanel::OpenJoin() {
  stopNetwork();
  show(choosePage, false);
  show(hostPage, false);
  show(joinPage, true);
  say(status, "Looking for games on this network...");
  listener_ = std::make_shared<LanListener>(kGameName, kDiscoveryPort);
  if (!listener_->ok()) say(status, "Cannot look for games here: type the address instead");
  nextRefresh_ = 0;
  refreshList();
}

void PlayFriendPanel::JoinTyped() {
  const auto parsed = parseAddress(typed_);
  if (!parsed) {
    say(status, "Type an address like 192.168.1.20:" + std::to_string(kDefaultPort));
    return;
  }
  request(*parsed);
}

void PlayFriendPanel::JoinListed(int index) {
  // The index counts rows of listed_, which refreshList rebuilds; a press on a row that has since
  // gone is ignored.
  if (index < 0 || index >= static_cast<int>(listed_.size())) return;
  if (!listed_[index].sameVersion) {
    say(status, "That game is another version: both need the same one");
    return;
  }
  request({false, listed_[index].address, listed_[index].port});
}

bool PlayFriendPanel::request(const FriendMatchRequest& request) {
  if (!startMatch) {
    say(status, "Playing a friend is not in this build");
    return false;
  }
  // An empty answer means the request was accepted; any other text is the reason, shown as it
  // stands. Host announces its game only after a true result.
  const std::string refused = startMatch(request);
  if (!refused.empty()) {
    say(status, refused);
    return false;
  }
  if (!request.host) say(status, "Joining " + request.address + ":" + std::to_string(request.port) + "...");
  return true;
}

void PlayFriendPanel::update() {
  const double now = world().time().realtime;
  if (announcer_) announcer_->tick(now);
  if (joinPage && joinPage->activeSelf()) {
    const std::string& text = world().input().textThisFrame();
    bool changed = false;
    if (!text.empty()) {
      typed_ += typeable(text);
      // The same limit that parseAddress applies, so typing cannot produce an address too long for
      // it.
      if (typed_.size() > kMaxAddressChars) typed_.resize(kMaxAddressChars);
      changed = true;
    }
    if (world().input().keyPressedThisFrame(Key::Backspace) && !typed_.empty()) {
      typed_.pop_back();
      changed = true;
    }
    if (changed) say(typedAddress, typed_);
    if (world().input().keyPressedThisFrame(Key::Enter)) JoinTyped();
  }
  if (listener_ && now >= nextRefresh_) {
    nextRefresh_ = now + 1.0;
    refreshList();
  }
}

void PlayFriendPanel::refreshList() {
  if (!listener_) return;
  listener_->poll(world().time().realtime);
  listed_.clear();
  for (const LanHostSeen& seen : listener_->hosts()) {
    if (static_cast<int>(listed_.size()) == kListedGames) break;
    // Copied from the front without skipping, so listed_[i], hosts()[i] and button i are the same
    // game in the loop below.
    listed_.push_back({seen.address, seen.announcement.port, seen.announcement.simVersion == SimVersion});
  }
  // Fewer buttons or labels than kListedGames will do, but each button in the list must be set.
  // Buttons past the last game are hidden.
  for (int i = 0; i < kListedGames && i < static_cast<int>(gameButtons.size()); ++i) {
    const bool shown = i < static_cast<int>(listed_.size());
    show(gameButtons[i]->gameObject(), shown);
    if (!shown) continue;
    const LanHostSeen& seen = listener_->hosts()[i];
    gameButtons[i]->interactable = listed_[i].sameVersion;
    if (i < static_cast<int>(gameLabels.size()))
      say(gameLabels[i], seen.announcement.displayName + "   " + seen.endpoint() +
                             (listed_[i].sameVersion ? "" : "   (other version)"));
  }
}

// Runs before each page change and on disabling, so that nothing is announced or listened for on
// behalf of a page no longer shown.
void PlayFriendPanel::stopNetwork() {
  announcer_.reset();
  listener_.reset();
  listed_.clear();
  for (Button* b : gameButtons) show(b->gameObject(), false);
}

void PlayFriendPanel::onDisable() { stopNetwork(); }
