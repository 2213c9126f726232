/*
 * Turns script text into checked steps, so that bad arguments are caught before anything is
 * played. load hands a file's text to parse, which trims each line, skips blanks and # lines,
 * splits the rest into words and has readStep look the first word up in the table of shapes and
 * fill the step. Faults travel as message strings, where empty means success; the first one ends
 * the parse, and the result then holds no script.
 */
#include "app/UiScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Input.h"

namespace {
// Splits a line into words; double quotes keep spaces inside one word ("1 PLAYER").
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  std::string word;
  bool inQuotes = false, haveWord = false;
  for (char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      // An opening quote already counts as a word, so "" gives an empty one: expect SCORE "" has
      // its two arguments and wants an empty text.
      haveWord = true;
    } else if (!inQuotes && (c == ' ' || c == '\t')) {
      if (haveWord) words.push_back(word);
      word.clear();
      haveWord = false;
    } else {
      // Quotes need not surround the whole word: a"b c"d becomes the single word ab cd.
      word += c;
      haveWord = true;
    }
  }
  if (inQuotes) {
    error = "a quote is not closed";
    return false;
  }
  if (haveWord) words.push_back(word);
  return true;
}

bool number(const std::string& word, double& out) {
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  // The end test refuses leftovers such as 3s, and isfinite refuses inf, nan and overflow such as
  // 1e999. The empty word needs its own test, because strtod stops at once on its terminator and
  // would pass as 0.
  return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// The \r matters because load reads in binary, so lines of a CRLF file still carry it after
// getline.
std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The argument counts leave out the step's own word; usage is the message shown when the count is
// wrong.
struct StepShape {
  UiScriptStep::Kind kind;
  int minArgs, maxArgs;
  const char* usage;
};

const std::map<std::string, StepShape>& shapes() {
  using K = UiScriptStep::Kind;
  static const std::map<std::string, StepShape> table = {
      {"press", {K::Press, 1, 1, "press BUTTON"}},
      {"wait", {K::Wait, 1, 1, "wait SECONDS"}},
      {"wait-for", {K::WaitFor, 1, 2, "wait-for ELEMENT [TIMEOUT]"}},
      {"wait-scene", {K::WaitScene, 1, 2, "wait-scene SCENE [TIMEOUT]"}},
      {"hold", {K::Hold, 4, 4, "hold ELEMENT DX DY SECONDS"}},
      {"drag", {K::Drag, 4, 4, "drag ELEMENT DX DY SECONDS"}},
      {"expect", {K::Expect, 2, 2, "expect LABEL TEXT"}},
      {"key", {K::Key, 1, 1, "key NAME"}},
      {"list", {K::List, 0, 0, "list"}},
      {"screenshot", {K::Screenshot, 1, 1, "screenshot FILE"}},
      {"close-ad", {K::CloseAd, 0, 1, "close-ad [TIMEOUT]"}},
      {"network", {K::Network, 1, 1, "network on|off"}},
      {"type", {K::Type, 1, 1, "type TEXT"}},
  };
  return table;
}

// Fills the step from its words; returns what is wrong, or an empty string.
std::string readStep(const std::vector<std::string>& words, UiScriptStep& step) {
  // Needs at least one word, which parse checks before calling.
  auto it = shapes().find(words[0]);
  if (it == shapes().end()) {
    std::string known;
    for (auto& [name, shape] : shapes()) known += (known.empty() ? "" : ", ") + name;
    return "unknown step '" + words[0] + "' (steps: " + known + ")";
  }
  const StepShape& shape = it->second;
  int args = static_cast<int>(words.size()) - 1;
  if (args < shape.minArgs || args > shape.maxArgs) return std::string("expected: ") + shape.usage;
  step.kind = shape.kind;
  // Set for every kind that has an argument, even wait, where it is just the number's text;
  // close-ad clears it again below.
  if (args > 0) step.target = words[1];
  auto seconds = [&](const std::string& word, double& out) -> std::string {
    if (!number(word, out) || out < 0 || out > kUiScriptLongestSeconds)
      return "'" + word + "' is not a number of seconds (0 to " + std::to_string(int(kUiScriptLongestSeconds)) + ")";
    return "";
  };
  using K = UiScriptStep::Kind;
  switch (step.kind) {
    case K::Wait:
      return seconds(words[1], step.seconds);
    case K::WaitFor:
    case K::WaitScene:
      step.seconds = kUiScriptDefaultTimeout;
      // The default is set first and stays unless a timeout is given, so wait-for MENU waits 10 s
      // and wait-for MENU 3 waits 3.
      return args == 2 ? seconds(words[2], step.seconds) : "";
    case K::CloseAd:
      step.target.clear();
      step.seconds = kUiScriptDefaultTimeout;
      return args == 1 ? seconds(words[1], step.seconds) : "";
    case K::Hold:
    case K::Drag: {
      double dx = 0, dy = 0;
      if (!number(words[2], dx) || !number(words[3], dy) || std::abs(dx) > kUiScriptFurthestOffset ||
          std::abs(dy) > kUiScriptFurthestOffset)
        return "'" + words[2] + " " + words[3] + "' is not an offset in pixels (DX DY, each within " +
               std::to_string(int(kUiScriptFurthestOffset)) + ")";
      step.offset = {static_cast<float>(dx), static_cast<float>(dy)};
      return seconds(words[4], step.seconds);
    }
    case K::Expect:
      step.text = words[2];
      return "";
    case K::Network:
      return step.target == "on" || step.target == "off" ? "" : "expected: network on|off";
    case K::Key:
      return keyNamed(step.target) == Key::Unknown
                 ? "unknown key '" + step.target + "' (Escape, Back, P, Space, Enter, arrows, letters W A S D R M F, 1-4)"
                 : "";
    // The other kinds need nothing beyond the argument count and the target set above.
    default:
      return "";
  }
}
}  // namespace

UiScript::Parsed UiScript::parse(const std::string& text, const std::string& file) {
  Parsed parsed;
  UiScript script;
  script.file = file;
  std::istringstream in(text);
  std::string raw;
  int lists = 0;
  // Blank and comment lines are counted too, so the number matches what an editor shows.
  for (int line = 1; std::getline(in, raw); ++line) {
    std::string source = trimmed(raw);
    if (source.empty() || source[0] == '#') continue;
    std::vector<std::string> words;
    std::string error;
    UiScriptStep step;
    step.line = line;
    step.source = source;
    if (splitWords(source, words, error)) error = words.empty() ? "an empty step" : readStep(words, step);
    // Tested last so that only valid list steps raise the count: the 100th is accepted, the 101st
    // is the fault.
    if (error.empty() && step.kind == UiScriptStep::Kind::List && ++lists > kUiScriptMostLists)
      error = "more than " + std::to_string(kUiScriptMostLists) + " list steps (each keeps the whole screen)";
    if (!error.empty()) {
      parsed.error = file + ":" + std::to_string(line) + ": " + source + ": " + error;
      return parsed;
    }
    script.steps.push_back(std::move(step));
  }
  parsed.script = std::move(script);
  return parsed;
}

UiScript::Parsed UiScript::load(const std::string& path) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // On some platforms a directory opens as a stream without error, hence the second test; passing
  // ec keeps it from throwing.
  if (!in || !std::filesystem::is_regular_file(path, ec)) {
    Parsed parsed;
    parsed.error = "cannot read '" + path + "'";
    parsed.unreadable = true;
    return parsed;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return parse(buffer.str(), path);
}
