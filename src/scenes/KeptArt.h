#pragma once
// Art that depends on nothing but its arguments, drawn once per process for each set of
// them and shared after that: every fight builds the same fighters and weapons again,
// for both sides, and a sprite is immutable once made.
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/render/Sprite.h"

// draw() makes the art for args; each call site keeps its own sprites, keyed by the
// arguments' bytes.
template <typename Draw, typename... Args>
SpriteRef keptArt(Draw&& draw, const Args&... args) {
  static_assert((std::is_trivially_copyable_v<Args> && ...), "arguments are keyed by their bytes");
  std::string key;
  (key.append(reinterpret_cast<const char*>(&args), sizeof(Args)), ...);
  static std::mutex lock;
  static std::map<std::string, SpriteRef> kept;
  {
    std::lock_guard<std::mutex> hold(lock);
    if (auto found = kept.find(key); found != kept.end()) return found->second;
  }
  SpriteRef made = std::forward<Draw>(draw)();  // unlocked: art may be drawn from other kept art
  std::lock_guard<std::mutex> hold(lock);
  return kept.emplace(std::move(key), std::move(made)).first->second;
}
