#pragma once
// What the scenes may show of the network match going on, set once a frame by the program's
// network clock: whether a match is on, whether the fight waits for the other player long
// enough to say so, the session's state and why the last match ended.
#include <string>

struct NetplayStatus {
  static inline bool Active = false;
  static inline bool WaitingForPeer = false;
  static inline const char* State = "";
  static inline std::string EndMessage;
};
