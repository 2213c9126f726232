// The simulation's code calls no sine, cosine, exponential or the like of the C library,
// whose bits differ from one C library to another: engine/core/DeterministicMath's instead.
// Drawing and sound (render/, audio/, ui/, scenes' art, menus) may keep the C library's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// One line per call of the C library's maths in `text`.
std::vector<std::string> libraryMathCalls(const std::string& text) {
  static const std::regex call(
      R"((^|[^A-Za-z0-9_:.>]|std::)(sin|cos|tan|atan|atan2|exp|exp2|expm1|log|log2|log10|log1p|pow|acos|asin|tanh|sinh|cosh|hypot|cbrt)f?\s*\()");
  std::vector<std::string> out;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string code = line.substr(0, line.find("//"));
    if (std::regex_search(code, call)) out.push_back(std::to_string(number) + ": " + line);
  }
  return out;
}

TEST(SimulationMathRule, TellsLibraryCallsFromOurs) {
  EXPECT_EQ(libraryMathCalls("a = std::atan2(y, x);\nb = sinf(t);\nc = exp(-k);\n").size(), 3u);
  EXPECT_TRUE(libraryMathCalls("a = detmath::atan2(y, x);\nb = v.exp(2);\n// std::sin(x)\nd = cosine(t);\n").empty());
}

TEST(SimulationMathRule, HoldsForEverySimulationFile) {
  const fs::path src = fs::path(STICKFIGHT_SOURCE_DIR) / "src";
  int files = 0;
  for (const char* folder : {"fighter", "match", "weapons", "arenas", "engine/physics", "engine/core"}) {
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      if (name.rfind("DeterministicMath.", 0) == 0) continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      for (const std::string& call : libraryMathCalls(text.str()))
        ADD_FAILURE() << fs::relative(entry.path(), src).string() << ":" << call;
      ++files;
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
