// The engine's rooms include from their own and lower rooms only, the native
// libraries (SDL, the mixer, fonts, SQLite, sockets, ENet) stay in platform/, Box2D stays
// in physics/, and no engine file includes the game. The game's rooms above the engine
// keep an order of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// What each room may include besides itself.
const std::map<std::string, std::set<std::string>>& lowerRooms() {
  // The check reads just the room's own entry and does not follow it further, so a room must list
  // all it uses directly: ui names core although render already has it.
  static const std::map<std::string, std::set<std::string>> rooms = {
      {"core", {}},
      {"physics", {"core"}},
      {"render", {"core"}},
      {"audio", {"core"}},
      {"ui", {"core", "render"}},
      {"platform", {"core", "physics", "render", "ui", "audio"}},
  };
  return rooms;
}

// Outside headers owned by one room.
std::string ownerOfNativeHeader(const std::string& header) {
  static const std::regex platformOnly(R"(^(SDL[^/]*\.h|SDL2/.*|sqlite3\.h|enet/.*|sys/socket\.h|netdb\.h|arpa/.*|netinet/.*|poll\.h|dlfcn\.h)$)");
  if (std::regex_match(header, platformOnly)) return "platform";
  if (header.rfind("box2d/", 0) == 0) return "physics";
  return "";
}

// One line per include of `text` (a file in `room`) that breaks the rule.
std::vector<std::string> includeViolations(const std::string& room, const std::string& text) {
  std::vector<std::string> out;
  auto rooms = lowerRooms().find(room);
  // A room missing from the table is itself a violation, even for a file without includes, so a
  // new directory needs an entry first.
  if (rooms == lowerRooms().end()) return {"not in a known room: '" + room + "'"};
  // Group 1 keeps the opening mark, which later parts outside headers from the project's own;
  // group 2 is the path.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string header = m[2];
    if (m[1] == "<") {
      // An empty owner means that no room claims the header, so the standard library passes
      // everywhere.
      std::string owner = ownerOfNativeHeader(header);
      if (!owner.empty() && owner != room && room != "platform") out.push_back(header + " belongs in " + owner + "/");
      continue;
    }
    // Quoted includes have to be spelled from engine/ on. A bare name is reported as game code
    // even when that header lies beside the file.
    if (header.rfind("engine/", 0) != 0) {
      out.push_back(header + " is game code");
      continue;
    }
    // The prefix engine/ is 7 characters long, so this takes what stands before the next slash:
    // engine/core/Log.h gives core. Without a second slash the file name itself is taken, which is
    // no room and gets reported.
    std::string target = header.substr(7, header.find('/', 7) - 7);
    if (target != room && !rooms->second.count(target)) out.push_back(header + " is in a room " + room + "/ may not use");
  }
  return out;
}

struct IncludeCase {
  const char* room;
  const char* line;
  bool allowed;
};

TEST(RoomIncludeRule, TellsAllowedIncludesFromCrossings) {
  const IncludeCase cases[] = {
      {"core", "#include \"engine/core/Log.h\"", true},
      {"core", "#include \"engine/render/Graphics.h\"", false},
      {"core", "#include <SDL.h>", false},
      {"core", "#include \"fighter/Pied.h\"", false},
      {"core", "#include <vector>", true},
      {"physics", "#include <box2d/box2d.h>", true},
      {"render", "  #  include <box2d/box2d.h>", false},
      {"ui", "#include \"engine/render/DrawBackend.h\"", true},
      {"render", "#include \"engine/ui/Ui.h\"", false},
      {"audio", "#include <SDL_mixer.h>", false},
      {"audio", "#include \"engine/physics/Physics.h\"", false},
      {"ui", "#include \"engine/platform/AppServices.h\"", false},
      {"platform", "#include <SDL_mixer.h>", true},
      {"platform", "#include <sqlite3.h>", true},
      {"platform", "#include \"engine/ui/Ui.h\"", true},
      {"render", "#include <sys/socket.h>", false},
  };
  for (const IncludeCase& c : cases)
    EXPECT_EQ(includeViolations(c.room, c.line).empty(), c.allowed) << c.room << ": " << c.line;
  EXPECT_FALSE(includeViolations("misc", "").empty()) << "a file outside the known rooms";
}

TEST(RoomIncludeRule, HoldsForEveryEngineFile) {
  const fs::path engine = fs::path(STICKFIGHT_SOURCE_DIR) / "src" / "engine";
  ASSERT_TRUE(fs::is_directory(engine)) << engine;
  std::vector<std::string> broken;
  int files = 0;
  for (auto& entry : fs::recursive_directory_iterator(engine)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), engine);
    const std::string room = relative.has_parent_path() ? relative.begin()->string() : "";
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    for (const std::string& v : includeViolations(room, text.str())) broken.push_back(relative.string() + ": " + v);
  }
  EXPECT_GT(files, 0);
  std::string report;
  for (auto& b : broken) report += "\n  " + b;
  EXPECT_TRUE(broken.empty()) << "includes across the rooms:" << report;
}
// The game's rooms from the bottom up (netplay/, the network match, knows only the
// engine). A room includes its own, lower and same-level rooms: fighter/, match/ and menus/ still include one another, nothing below them
// includes them, and nothing in them includes the weapons, the arenas, the scenes or the
// program.
int gameLevel(const std::string& room) {
  static const std::map<std::string, int> levels = {
      {"engine", 0}, {"keys", 1},    {"netplay", 1}, {"ads", 2},   {"fighter", 3}, {"match", 3},
      {"menus", 3},  {"weapons", 4}, {"arenas", 5}, {"scenes", 6},  {"app", 7},
  };
  auto level = levels.find(room);
  return level == levels.end() ? -1 : level->second;
}

// One line per include of `text` (a file in the game room `room`) that runs back up.
std::vector<std::string> gameIncludeViolations(const std::string& room, const std::string& text) {
  const int level = gameLevel(room);
  if (level < 0) return {"not in a known room: '" + room + "'"};
  static const std::regex include(R"(^\s*#\s*include\s*"([^/"]+)/[^"]+")");
  std::vector<std::string> out;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (!std::regex_search(line, m, include)) continue;
    const std::string target = m[1];
    const int targetLevel = gameLevel(target);
    if (targetLevel < 0 || targetLevel > level) out.push_back(line + " runs up from " + room + "/");
  }
  return out;
}

TEST(RoomIncludeRule, TellsGameIncludesThatRunBackUp) {
  const IncludeCase cases[] = {
      {"keys", "#include \"engine/core/Log.h\"", true},
      {"keys", "#include \"menus/SelectionManager.h\"", false},
      {"ads", "#include \"keys/ProgressKeys.h\"", true},
      {"ads", "#include \"menus/ProgressKeys.h\"", false},
      {"match", "#include \"fighter/Pied.h\"", true},
      {"match", "#include \"weapons/WeaponSlot.h\"", false},
      {"weapons", "#include \"match/GameManager.h\"", true},
      {"weapons", "#include \"scenes/WeaponSlots.h\"", false},
      {"scenes", "#include \"app/GameApp.h\"", false},
      {"app", "#include \"scenes/FightScene.h\"", true},
      {"arenas", "#include \"tools/Thing.h\"", false},
  };
  for (const IncludeCase& c : cases)
    EXPECT_EQ(gameIncludeViolations(c.room, c.line).empty(), c.allowed) << c.room << ": " << c.line;
  EXPECT_FALSE(gameIncludeViolations("misc", "").empty()) << "a file outside the known rooms";
}

TEST(RoomIncludeRule, HoldsForEveryGameFile) {
  const fs::path source = fs::path(STICKFIGHT_SOURCE_DIR) / "src";
  std::vector<std::string> broken;
  int files = 0;
  for (auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), source);
    const std::string room = relative.has_parent_path() ? relative.begin()->string() : "";
    if (room == "engine") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    for (const std::string& v : gameIncludeViolations(room, text.str())) broken.push_back(relative.string() + ": " + v);
  }
  EXPECT_GT(files, 0);
  std::string report;
  for (auto& b : broken) report += "\n  " + b;
  EXPECT_TRUE(broken.empty()) << "includes running back up:" << report;
}
}  // namespace

// The game outside the engine reaches the platform only through the engine, so a phone
// build changes nothing outside src/engine/.
TEST(RoomIncludeRule, GameCodeIncludesNoNativeLibrary) {
  const fs::path source = fs::path(STICKFIGHT_SOURCE_DIR) / "src";
  // Matches angle brackets only; quoted includes are not looked at here.
  static const std::regex systemInclude(R"(^\s*#\s*include\s*<([^>]+)>)");
  std::vector<std::string> broken;
  for (auto& entry : fs::recursive_directory_iterator(source)) {
    const fs::path relative = fs::relative(entry.path(), source);
    // The first path component decides, so everything under src/engine/ is left to the test above.
    if (!entry.is_regular_file() || *relative.begin() == "engine") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (std::regex_search(line, m, systemInclude) && !ownerOfNativeHeader(m[1]).empty())
        broken.push_back(relative.string() + ": <" + m[1].str() + ">");
    }
  }
  std::string report;
  for (auto& b : broken) report += "\n  " + b;
  EXPECT_TRUE(broken.empty()) << "native headers outside the engine:" << report;
}
