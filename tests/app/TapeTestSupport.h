#pragma once
// For tests that edit a tape as anyone sharing tapes can: the closing line written again,
// computed here on its own (the format's FNV-1a) rather than by the reader under test.
#include <string>

inline std::string resealed(const std::string& tape) {
  const std::string body = tape.substr(0, tape.rfind("end "));
  unsigned long long h = 1469598103934665603ull;
  for (unsigned char c : body) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return body + "end " + std::to_string(h) + "\n";
}
