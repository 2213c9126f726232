#pragma once
// The "PLAY A FRIEND" panel: HOST waits for one friend and shows where this device can be
// reached while it announces itself on the local network; JOIN lists the games announced
// there (refreshed every second) and takes an address typed or pasted in. What it asks for
// goes to startMatch, the network session's door; without one the panel says so.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class Button;
class GameObject;
class LanAnnouncer;
class LanListener;
class Text;

struct FriendMatchRequest {
  bool host = false;
  std::string address;  // the joiner's target; empty for a host
  int port = 0;
};

class PlayFriendPanel : public ComponentOf<PlayFriendPanel> {
 public:
  static constexpr int kDefaultPort = 47800;
  static constexpr uint16_t kDiscoveryPort = 47801;
  static constexpr int kListedGames = 4;
  static constexpr size_t kMaxAddressChars = 47;
  static inline const char* kGameName = "stickfight";

  // Set by the program at start: the simulation's version (games of another one are listed
  // but cannot be joined) and whether announcements may leave this machine (not with
  // --offline: then they go to loopback only, and only games on this machine are found).
  static inline uint32_t SimVersion = 0;
  static inline bool LoopbackOnly = true;
  // The network session's door: given a request, it starts the session and returns an
  // empty string, or says why it could not.
  static inline std::function<std::string(const FriendMatchRequest&)> startMatch;

  GameObject* choosePage = nullptr;  // HOST and JOIN
  GameObject* hostPage = nullptr;
  GameObject* joinPage = nullptr;
  Text* hostAddress = nullptr;       // where this device waits
  Text* status = nullptr;            // the last message, for either page
  Text* typedAddress = nullptr;      // the join page's field
  std::vector<Button*> gameButtons;  // one per listed game, kListedGames of them
  std::vector<Text*> gameLabels;

  PlayFriendPanel();
  ~PlayFriendPanel() override;

  void ShowChoice();
  void Host();
  void OpenJoin();
  void JoinTyped();
  void JoinListed(int index);

  void update() override;
  void onDisable() override;
  void onCloned(const CloneMap&) override { stopNetwork(); }

  // "ADDR:PORT", "ADDR" (the default port) or "[v6]:PORT"; nothing when it is not one.
  static std::optional<FriendMatchRequest> parseAddress(const std::string& typed);
  // What may be typed into the address field: the rest is dropped.
  static std::string typeable(const std::string& text);

 private:
  void stopNetwork();
  bool request(const FriendMatchRequest& request);
  void refreshList();

  // Shared only so that the component stays copyable like every other; a copy gets none.
  std::shared_ptr<LanAnnouncer> announcer_;
  std::shared_ptr<LanListener> listener_;
  std::string typed_;
  double nextRefresh_ = 0;
  struct Listed {
    std::string address;
    int port = 0;
    bool sameVersion = false;
  };
  std::vector<Listed> listed_;
};
