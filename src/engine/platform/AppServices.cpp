/*
 * Opens web links, reports whether the network answers, passes on focus changes and times a toast,
 * all through one shared object. The first reachability check waits for a TCP probe; later calls
 * return the cached answer while a detached thread refreshes a stale one, and a following call
 * collects the result. That thread shares just an atomic slot with the object. The other members
 * have no lock, so calls belong on one thread. A toast runs down only through advanceToast.
 */
#include "engine/platform/AppServices.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace {
// Printable ASCII only: a link with spaces, control or raw non-ASCII bytes is either broken
// or trying to smuggle something past the system opener.
bool isOpenableUrl(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos || url.size() == schemeEnd + 3) return false;
  std::string scheme = url.substr(0, schemeEnd);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}

// Keeps a refused link from writing control characters into the log.
std::string printable(const std::string& text) {
  // Keeps at most 200 bytes. Bytes from 0x80 up pass unchanged.
  std::string out = text.substr(0, 200);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

// A non-blocking connect bounded by timeoutMs. Runs on a worker thread, so it touches no state.
bool probeTcp(const std::string& host, int port, int timeoutMs) {
  if (port <= 0 || port > 65535) return false;
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  // Numeric only, so getaddrinfo does no name lookup, which timeoutMs could not bound. A host name
  // fails here and reads as unreachable.
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  bool reachable = false;
  const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0) {
    if (connect(fd, found->ai_addr, found->ai_addrlen) == 0) {
      reachable = true;
    } else if (errno == EINPROGRESS) {
      pollfd waitFor{fd, POLLOUT, 0};
      // A timeout gives 0 and an error -1, both leaving reachable false.
      if (poll(&waitFor, 1, timeoutMs) == 1) {
        int error = 0;
        socklen_t length = sizeof error;
        // The socket also turns writable when the connect fails, so SO_ERROR decides; a refused
        // connection counts as unreachable.
        reachable = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
      }
    }
    close(fd);
  }
  freeaddrinfo(found);
  return reachable;
}
}  // namespace

AppServices::AppServices() = default;

AppServices& AppServices::instance() {
  static AppServices services;
  return services;
}

void AppServices::setPackageIdentifier(std::string identifier) {
  packageIdentifier_ = std::move(identifier);
}

bool AppServices::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    Log::warning("Refused to open link '" + printable(url) + "': only http:// and https:// links are opened");
    return false;
  }
  // Recorded before the attempt, so it also holds links that then failed to open, but not refused
  // ones.
  lastOpenedUrl_ = url;
  if (opener_) return opener_(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::error("Could not open link '" + url + "': " + SDL_GetError());
    return false;
  }
  return true;
}

void AppServices::setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

bool AppServices::isNetworkReachable() {
  // The override leaves the cache and any running probe untouched.
  if (reachabilityOverride_) return *reachabilityOverride_;
  const std::optional<bool> before = reachable_;
  // The slot holds -1 while the probe runs, then 0 or 1.
  if (pendingProbe_ && pendingProbe_->load() >= 0) {
    const bool result = pendingProbe_->load() == 1;
    pendingProbe_.reset();
    // A probe started before the address changed answers the wrong question.
    if (pendingGeneration_ == probeGeneration_) {
      reachable_ = result;
      checkedAt_ = Clock::now();
    }
  }
  if (!reachable_) {
    // Nothing known yet: this one caller waits, at most the probe timeout.
    reachable_ = probeTcp(probeHost_, probePort_, kProbeTimeoutMs);
    checkedAt_ = Clock::now();
  } else if (Clock::now() - checkedAt_ >= cacheFor_ && !pendingProbe_) {
    // At most one probe runs at a time, and this call still returns the old answer.
    pendingGeneration_ = probeGeneration_;
    // Shared ownership keeps the slot alive for the detached thread even after this object lets go
    // of it.
    pendingProbe_ = std::make_shared<std::atomic<int>>(-1);
    std::thread([slot = pendingProbe_, host = probeHost_, port = probePort_] {
      slot->store(probeTcp(host, port, kProbeTimeoutMs) ? 1 : 0);
    }).detach();
  }
  // The old value is empty on the first check and after an address change, so the answer is logged
  // then even if it repeats.
  if (reachable_ != before)
    Log::info(std::string("Network ") + (*reachable_ ? "reachable" : "unreachable") + " (probe " +
              probeHost_ + ":" + std::to_string(probePort_) + ")");
  return *reachable_;
}

bool AppServices::isNumericHost(const std::string& host) {
  // Sized for IPv6, which also leaves room for the shorter IPv4 form.
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

void AppServices::setReachabilityProbe(std::string host, int port) {
  if (!isNumericHost(host))
    Log::warning("Reachability probe host '" + host + "' is not a numeric address; the network will read as unreachable");
  probeHost_ = std::move(host);
  probePort_ = port;
  reachable_.reset();
  // Makes isNetworkReachable discard a probe still running for the old address. With the cache
  // emptied too, the next call waits for a fresh one.
  ++probeGeneration_;
}

void AppServices::setReachabilityOverride(std::optional<bool> reachable) {
  reachabilityOverride_ = reachable;
}

void AppServices::setReachabilityCacheSeconds(float seconds) {
  // With 0 an answer is stale at once, yet callers still get it while the refresh runs.
  cacheFor_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
}

int AppServices::addFocusListener(FocusListener listener) {
  const int id = nextListenerId_++;
  focusListeners_[id] = std::move(listener);
  return id;
}

void AppServices::removeFocusListener(int id) { focusListeners_.erase(id); }

void AppServices::notifyFocus(bool inForeground) {
  if (inForeground == inForeground_) return;
  inForeground_ = inForeground;
  // Listeners may add or remove listeners while being told.
  std::vector<int> ids;
  // Works from a copy of the ids: a listener removed meanwhile is skipped, and one added waits for
  // the next change.
  for (const auto& entry : focusListeners_) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = focusListeners_.find(id);
    if (it == focusListeners_.end()) continue;
    // Copied so that a listener removing itself does not destroy the function being run.
    FocusListener listener = it->second;
    listener(inForeground);
  }
}

void AppServices::showToast(const std::string& text, float seconds) {
  Log::info("Toast: " + text);
  // A new toast replaces the current one and its time; zero or negative seconds clears it.
  toastSecondsLeft_ = seconds;
  if (seconds > 0.0f)
    toast_ = text;
  else
    toast_.reset();
}

void AppServices::advanceToast(float realSeconds) {
  if (!toast_) return;
  toastSecondsLeft_ -= realSeconds;
  // Shown for 2 seconds and advanced by 0.5, it goes on the fourth call, when exactly 0 is left.
  if (toastSecondsLeft_ <= 0.0f) toast_.reset();
}

std::optional<std::string> AppServices::currentToast() const { return toast_; }
