#pragma once
// Records every fight as it is played: what the fight scene starts from, each frame's
// length and every event from outside the game, until the result; then writes the tape
// to <data dir>/replays/fight-<time>.tape and keeps only the newest few.
#include <chrono>
#include <optional>
#include <string>

#include "app/FightTape.h"
#include "engine/core/Input.h"

class MatchDirector;
class World;

// The fight's starting point as the fight scene is about to be built: the random source,
// the mode and selections, the arena choice, the switches, the stored values it reads and
// the clocks.
void captureFightStart(FightTape& tape, const World& world);

// The fight's state in one number: every body of the physics world, both health bars and
// the random source. Equal in a replay and its recording, frame for frame, while the replay
// is the same simulation.
unsigned long long fightStateHash(World& world);

// A tape holds the state hash before every 60th of the fight's frames (a second headless)
// and one at the result.
constexpr long kStateHashFrames = 60;

class FightRecorder : public InputTap {
 public:
  static constexpr int kKept = 10;

  // An empty directory keeps the last tape in memory only.
  FightRecorder(World& world, std::string dataDirectory);
  ~FightRecorder() override;
  FightRecorder(const FightRecorder&) = delete;
  FightRecorder& operator=(const FightRecorder&) = delete;

  // Off while a replay plays: a replay is not a new fight.
  void setPaused(bool paused);
  // Before every frame, after the director has looked at the frame before, with the
  // length the frame will run.
  void beforeFrame(const MatchDirector& director, float frameSeconds);
  // The run ends: a result the director noted after the last frame still gets its tape.
  void runEnded(const MatchDirector& director);

  // A network match that ended without a result (out of step, the peer gone): its tape is
  // still written, its result null, so both players keep what they played.
  void keepUnfinished();

  // The last finished fight's tape and where it was written ("" when it was not).
  const std::optional<FightTape>& lastTape() const { return last_; }
  const std::string& lastPath() const { return lastPath_; }
  std::string directory() const;
  // Where the tapes of a data directory go ("" for none).
  static std::string directoryIn(const std::string& dataDirectory);

  void pointer(const PointerEvent& event) override;
  void key(Key key, bool down) override;
  void axis(int pad, int axis, float value) override;
  void screen(Vector2 size) override;

 private:
  void sceneBuilding(const std::string& name);
  void add(FightTape::Event::Kind kind, int code, float x, float y);
  void finish(const MatchDirector& director);
  void place(FightTape tape);
  bool write(const std::string& text);

  World& world_;
  std::string dataDirectory_;
  int listener_ = 0;
  bool paused_ = false;
  std::optional<FightTape> tape_;  // the fight being recorded
  bool started_ = false;           // its first frame has been seen
  long baseFrame_ = 0;
  size_t resultsBefore_ = 0;
  std::optional<FightTape> last_;
  std::string lastPath_;
};

// Writes a tape into directory under the name of `now` (or the next free millisecond) and
// returns its path; "" after logging why it could not. Safe against other games writing
// beside it at the same moment; never writes through a link.
std::string placeTape(const std::string& directory, const std::string& text,
                      std::chrono::system_clock::time_point now);
// Removes the oldest tapes in directory past `kept`, never the one just written. Only the
// game's own regular files are touched, and nothing in a folder that is a link.
void pruneTapes(const std::string& directory, int kept, const std::string& keep);
