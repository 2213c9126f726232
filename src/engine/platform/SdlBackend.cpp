#include "engine/platform/SdlBackend.h"
#include "engine/platform/WindowLossWatch.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <future>
#include <list>
#include <map>
#include <thread>
#include <unordered_map>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/Letterbox.h"
#include "engine/platform/SharedLibrary.h"

namespace {

constexpr const char* kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxFontSize = 512;
constexpr size_t kMaxOpenFonts = 16;

// The clamp comes before the cast so that overbright or negative channels saturate instead of
// wrapping; 0.5 becomes 127.5 and rounds to 128.
Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The error_code overload makes a missing or unreadable path come back as false instead of
// throwing.
bool isFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// On desktop Linux fontconfig is asked first, and its answer is used if it names a real file. The
// fallback path is returned unchecked, so a missing font shows up later, when Impl::font tries to
// open it.
std::string findFont() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (FILE* pipe = popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r")) {
    std::string out;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    if (isFile(out)) return out;
  }
#endif
  return kFallbackFont;
}

// Yields at least one entry, even for empty text, and keeps empty lines: "a\n" gives "a" and "".
// measureText relies on this to count lines for the height.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Estimate used when no font can be opened. It skips UTF-8 continuation bytes, so a two-byte
// letter counts once; three letters at height 20 come out as 36 by 20.
Vector2 roughTextSize(const std::string& text, float pixelHeight) {
  int glyphs = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++glyphs;
  return {glyphs * pixelHeight * 0.6f, text.empty() ? 0.0f : pixelHeight};
}

struct TextKey {
  std::string text;
  int size;
  // An outlined label: rim width in quarter pixels, rim colour (RGBA) and letters' colour (RGB).
  int rimQuarters = 0;
  Uint32 rimColor = 0, fillColor = 0;
  bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
  size_t operator()(const TextKey& k) const {
    size_t h = std::hash<std::string>()(k.text) * 31 + std::hash<int>()(k.size);
    return ((h * 31 + std::hash<int>()(k.rimQuarters)) * 31 + k.rimColor) * 31 + k.fillColor;
  }
};

Uint32 packed(Color c) {
  return (Uint32(toByte(c.r)) << 24) | (Uint32(toByte(c.g)) << 16) | (Uint32(toByte(c.b)) << 8) | toByte(c.a);
}

}  // namespace

namespace {
// The font library (and the shaping and image libraries behind it) is loaded with the
// first text drawn or measured, not with the program.
struct FontLibrary {
  decltype(&TTF_Init) init = nullptr;
  decltype(&TTF_Quit) quit = nullptr;
  decltype(&TTF_OpenFont) openFont = nullptr;
  decltype(&TTF_CloseFont) closeFont = nullptr;
  decltype(&TTF_RenderUTF8_Blended) renderBlended = nullptr;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped = nullptr;
  decltype(&TTF_SizeUTF8) sizeUtf8 = nullptr;
  decltype(&TTF_FontHeight) fontHeight = nullptr;
  decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
};

const FontLibrary* fontLibrary(std::string& error) {
  static SharedLibrary library({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
  static FontLibrary api;
  static bool complete = false;
  static std::string failure;
  static std::once_flag bound;
  std::call_once(bound, [] {
    complete = library.bind(api.init, "TTF_Init", failure) && library.bind(api.quit, "TTF_Quit", failure) &&
               library.bind(api.openFont, "TTF_OpenFont", failure) &&
               library.bind(api.closeFont, "TTF_CloseFont", failure) &&
               library.bind(api.renderBlended, "TTF_RenderUTF8_Blended", failure) &&
               library.bind(api.renderBlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped", failure) &&
               library.bind(api.sizeUtf8, "TTF_SizeUTF8", failure) &&
               library.bind(api.fontHeight, "TTF_FontHeight", failure) &&
               library.bind(api.fontLineSkip, "TTF_FontLineSkip", failure);
  });
  if (!complete) {
    error = failure;
    return nullptr;
  }
  return &api;
}
}  // namespace

struct SdlBackend::Impl {
  SdlBackendOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Frames are drawn into this texture and copied to the window, so the last frame
  // can still be read back after it was presented.
  SDL_Texture* target = nullptr;
  int targetW = 0, targetH = 0;
  int frameW = 0, frameH = 0;  // the current frame's size; frameH flips y
  bool software = false;
  bool inFrame = false;
  bool videoInited = false, ttfInited = false;
  const FontLibrary* ttf = nullptr;  // set with ttfInited
  long frames = 0;
  // Kept between drawTriangles calls so its storage is reused.
  std::vector<SDL_Vertex> scratch;

  // Our own beat, where the driver has no vsync.
  bool paced = false;
  std::chrono::steady_clock::duration period{};
  std::chrono::steady_clock::time_point lastTick{};
  double lastWait = 0;

  // Sleeps until one period after the last frame's tick. A frame that ends late shows
  // at once and the beat starts again from it, as a cap does (no waiting for a later tick).
  void keepToTheBeat() {
    auto now = std::chrono::steady_clock::now();
    auto due = lastTick + period;
    lastWait = 0;
    if (lastTick == std::chrono::steady_clock::time_point{} || now >= due) {
      lastTick = now;
      return;
    }
    std::this_thread::sleep_until(due);
    lastTick = due;  // not the wake-up time, so that the beat does not drift
    lastWait = std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
  }

  // Looking for the font runs a font-matching program, and the font library loads a few
  // more; both go on beside the window's and the renderer's start.
  std::future<std::string> fontSearch;
  std::string fontPath;
  bool fontFailed = false;

  const std::string& resolvedFontPath() {
    if (fontSearch.valid()) fontPath = fontSearch.get();
    return fontPath;
  }
  std::list<std::pair<int, TTF_Font*>> fonts;  // most recently used first

  struct CachedText {
    TextKey key;
    SDL_Texture* texture;
    int w, h;
    int pad = 0;  // rim pixels on each side of the letters' box
  };
  std::list<CachedText> lru;  // most recently used first
  // Holds iterators into lru, so the two must change together. Splicing a list node to the front
  // leaves its iterator valid, which is why a hit needs no update here.
  std::unordered_map<TextKey, std::list<CachedText>::iterator, TextKeyHash> cache;

  ~Impl() {
    for (auto& entry : lru) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts) ttf->closeFont(font);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfInited) ttf->quit();
    if (videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The game's part of the window (all of it for screens from 4:3 to 21:9).
  GameViewport viewport() const {
    Vector2 s = outputSize();
    return letterbox(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  // Size in real pixels, which on a high-DPI display can exceed the window size that serves as the
  // fallback. While a texture is the render target, SDL reports that texture's size here instead.
  Vector2 outputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }

  // Rebuilds the offscreen texture when the size changes. If none is wanted or possible, target
  // stays null and the sizes 0, which the frame code takes as the signal to draw straight to the
  // window.
  void ensureTarget(int w, int h) {
    if (target && w == targetW && h == targetH) return;
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
    targetW = targetH = 0;
    if (!options.readBack || w <= 0 || h <= 0 || !SDL_RenderTargetSupported(renderer)) return;
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return;  // draws straight to the window instead
    // Copying to the window must replace pixels; with blending, any partial alpha left in the
    // texture would let the black behind it show through.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    targetW = w;
    targetH = h;
  }

  TTF_Font* font(int size) {
    if (fontFailed) return nullptr;
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
      if (it->first != size) continue;
      fonts.splice(fonts.begin(), fonts, it);
      return it->second;
    }
    if (!ttfInited) {
      std::string why;
      ttf = fontLibrary(why);
      if (!ttf) {
        Log::warning("Text is off: the font library did not load (" + why + ")");
        fontFailed = true;
        return nullptr;
      }
      if (ttf->init() != 0) {
        Log::warning(std::string("Text is off: SDL_ttf did not start (") + TTF_GetError() + ")");
        fontFailed = true;
        return nullptr;
      }
      ttfInited = true;
    }
    TTF_Font* f = ttf->openFont(resolvedFontPath().c_str(), size);
    if (!f) {
      Log::warning("Text is off: no font could be loaded from '" + resolvedFontPath() + "' (" + TTF_GetError() + ")");
      fontFailed = true;
      return nullptr;
    }
    fonts.emplace_front(size, f);
    // Textures outlive their font, so closing an old size is safe.
    if (fonts.size() > kMaxOpenFonts) {
      ttf->closeFont(fonts.back().second);
      fonts.pop_back();
    }
    return f;
  }

  const CachedText* cached(const TextKey& key) {
    auto it = cache.find(key);
    if (it == cache.end()) return nullptr;
    lru.splice(lru.begin(), lru, it->second);
    return &*it->second;
  }

  // The letters in white on a clear ground, as SDL_ttf renders them; nullptr without a font.
  SDL_Surface* letters(const std::string& s, int size) {
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    return s.find('\n') == std::string::npos ? ttf->renderBlended(f, s.c_str(), white)
                                             : ttf->renderBlendedWrapped(f, s.c_str(), white, 0);
  }

  const CachedText* keep(const TextKey& key, SDL_Surface* surface, int pad) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    lru.push_front({key, texture, w, h, pad});
    cache[key] = lru.begin();
    while (static_cast<int>(lru.size()) > std::max(1, options.textCacheEntries)) {
      cache.erase(lru.back().key);
      SDL_DestroyTexture(lru.back().texture);
      lru.pop_back();
    }
    return &lru.front();
  }

  const CachedText* text(const std::string& s, int size) {
    TextKey key{s, size};
    if (const CachedText* t = cached(key)) return t;
    // Rendered white and tinted per draw, so fades do not fill the cache.
    SDL_Surface* surface = letters(s, size);
    return surface ? keep(key, surface, 0) : nullptr;
  }

  // The rim (eight copies of the letters around them, as the plain drawing makes it) and
  // the letters over it, composed once: one texture to draw instead of nine.
  const CachedText* outlined(const std::string& s, int size, float rimWidth, Color rimColor, Color fill) {
    TextKey key{s, size, static_cast<int>(std::lround(rimWidth * 4)), packed(rimColor), packed(fill.withAlpha(1))};
    if (const CachedText* t = cached(key)) return t;
    SDL_Surface* raw = letters(s, size);
    if (!raw) return nullptr;
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!glyphs) return nullptr;
    const int gw = glyphs->w, gh = glyphs->h, pad = static_cast<int>(std::ceil(rimWidth)) + 1;
    const int w = gw + 2 * pad, h = gh + 2 * pad;
    // The letters' alpha on the padded canvas, and the rim: the eight copies over one
    // another, each offset less than the pad, so only the letters' box is walked.
    std::vector<float> letter(static_cast<size_t>(w) * h, 0.0f), rim(letter.size(), 0.0f);
    for (int y = 0; y < gh; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + y * glyphs->pitch);
      float* out = &letter[static_cast<size_t>(y + pad) * w + pad];
      for (int x = 0; x < gw; ++x) out[x] = static_cast<float>(row[x] >> 24) / 255.0f;
    }
    SDL_FreeSurface(glyphs);
    for (int i = 0; i < 8; ++i) {
      Vector2 d = Vector2{rimWidth, 0}.rotated(45.0f * static_cast<float>(i));
      const int dx = static_cast<int>(std::lround(d.x)), dy = -static_cast<int>(std::lround(d.y));  // rows run down
      for (int y = pad; y < pad + gh; ++y) {
        const float* from = &letter[static_cast<size_t>(y) * w];
        float* to = &rim[static_cast<size_t>(y + dy) * w + dx];
        for (int x = pad; x < pad + gw; ++x) to[x] = from[x] + to[x] * (1 - from[x]);  // each copy over the ones before
      }
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) return nullptr;
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + y * canvas->pitch);
      for (int x = 0; x < w; ++x) {
        // The letters over the rim, as blending draws one over the other.
        const size_t k = static_cast<size_t>(y) * w + x;
        const float at = letter[k], ar = rim[k] * rimColor.a, a = at + ar * (1 - at);
        auto mix = [&](float ink, float edge) -> Uint32 { return a > 0 ? toByte((ink * at + edge * ar * (1 - at)) / a) : 0; };
        row[x] = (Uint32(toByte(a)) << 24) | (mix(fill.r, rimColor.r) << 16) | (mix(fill.g, rimColor.g) << 8) |
                 mix(fill.b, rimColor.b);
      }
    }
    return keep(key, canvas, pad);
  }
};

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->fontSearch = std::async(std::launch::async, [given = options.fontPath] {
    std::string unused;  // a failure is reported when the first text asks for the library
    fontLibrary(unused);
    return isFile(given) ? given : findFont();
  });
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("No display: SDL video did not start (") + SDL_GetError() + ")");
    return nullptr;
  }
  impl->videoInited = true;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, options.width), std::max(1, options.height), flags);
  if (!impl->window) {
    Log::error(std::string("No window: ") + SDL_GetError());
    return nullptr;
  }
  WindowLossWatch::watchWindow(impl->window);

  Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (options.vsync) impl->renderer = SDL_CreateRenderer(impl->window, -1, accelerated | SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, accelerated);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    Log::error(std::string("No renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
    impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL reports vsync even where it only imitates it with a sleep inside the present
    // (a GL without a swap interval, the software renderer); then the sleep is ours.
    std::string name = info.name ? info.name : "";
    bool gl = name == "opengl" || name == "opengles2" || name == "opengles";
    bool realVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && !impl->software && (!gl || SDL_GL_GetSwapInterval() != 0);
    if (options.vsync && !realVsync && SDL_RenderSetVSync(impl->renderer, 0) == 0) {
      SDL_DisplayMode mode;
      int hz = SDL_GetWindowDisplayMode(impl->window, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
      impl->paced = true;
#if defined(__linux__)
      // The kernel may otherwise wake the beat's sleep up to 50 us late, and a late wake
      // after an early one makes a frame interval longer than the tick.
      prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
      impl->period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hz));
    }
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);

  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

Vector2 SdlBackend::size() const {
  GameViewport v = impl_->viewport();
  return {static_cast<float>(v.w), static_cast<float>(v.h)};
}
SDL_Window* SdlBackend::window() const { return impl_->window; }
bool SdlBackend::hasFont() const { return impl_->font(16) != nullptr; }
bool SdlBackend::isSoftware() const { return impl_->software; }
const std::string& SdlBackend::fontPath() const { return impl_->resolvedFontPath(); }
int SdlBackend::cachedTextCount() const { return static_cast<int>(impl_->lru.size()); }
long SdlBackend::framesDrawn() const { return impl_->frames; }
double SdlBackend::lastPacingWaitSeconds() const { return impl_->lastWait; }

// Maps a window position, such as the mouse, to game pixels: scale to real pixels, take off the
// bars, flip y. In an 800x600 window with 1600x1200 pixels and no bars, (100, 50) becomes (200,
// 1100). Points over the bars land outside the range 0 to size().
Vector2 SdlBackend::windowToPixels(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  Vector2 out = impl_->outputSize();
  GameViewport v = impl_->viewport();
  float sx = ww > 0 ? out.x / ww : 1.0f, sy = wh > 0 ? out.y / wh : 1.0f;
  return {x * sx - v.x, v.h - (y * sy - v.y)};
}

void SdlBackend::beginFrame(Color clearColor) {
  Impl& m = *impl_;
  GameViewport v = m.viewport();
  m.ensureTarget(v.w, v.h);
  if (m.target) {
    SDL_SetRenderTarget(m.renderer, m.target);
  }
  m.inFrame = true;
  m.frameW = m.target ? m.targetW : v.w;
  m.frameH = m.target ? m.targetH : v.h;
  const SDL_Color clear{toByte(clearColor.r), toByte(clearColor.g), toByte(clearColor.b), 255};
  Vector2 out = m.outputSize();
  if (m.target || (v.x == 0 && v.y == 0 && v.w == static_cast<int>(out.x) && v.h == static_cast<int>(out.y))) {
    // A clear is a plain fill; a rectangle would be drawn, and blended, like any shape.
    SDL_RenderSetViewport(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(m.renderer);
  } else {
    // Straight to a letterboxed window: bars black, the game's part in its colour, the
    // game kept to its viewport.
    SDL_RenderSetViewport(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    SDL_Rect area{v.x, v.y, v.w, v.h};
    SDL_RenderSetViewport(m.renderer, &area);
    SDL_SetRenderDrawColor(m.renderer, clear.r, clear.g, clear.b, 255);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_Rect whole{0, 0, v.w, v.h};
    SDL_RenderFillRect(m.renderer, &whole);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  }
}

void SdlBackend::drawTriangles(const std::vector<Vertex>& vertices) {
  Impl& m = *impl_;
  size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  m.scratch.resize(count);
  const float w = static_cast<float>(m.frameW), h = static_cast<float>(m.frameH);
  size_t kept = 0;
  for (size_t i = 0; i < count; i += 3) {
    const Vector2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
    // Wholly beside the frame: the rasteriser would still set it up and bin it.
    if ((a.x < 0 && b.x < 0 && c.x < 0) || (a.x > w && b.x > w && c.x > w) || (a.y < 0 && b.y < 0 && c.y < 0) ||
        (a.y > h && b.y > h && c.y > h))
      continue;
    for (size_t k = i; k < i + 3; ++k) {
      const Vertex& v = vertices[k];
      SDL_Vertex& out = m.scratch[kept++];
      out.position = {v.position.x, h - v.position.y};
      out.color = {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)};
      out.tex_coord = {0, 0};
    }
  }
  count = kept;
  // Blending reads back every pixel it covers: runs of opaque triangles are drawn
  // without it (the same pixels, since full alpha replaces what is below), in order.
  size_t runStart = 0;
  bool runOpaque = false;
  for (size_t i = 0; i <= count; i += 3) {
    bool opaque = i < count && m.scratch[i].color.a == 255 && m.scratch[i + 1].color.a == 255 && m.scratch[i + 2].color.a == 255;
    if (i > runStart && (i == count || opaque != runOpaque)) {
      SDL_SetRenderDrawBlendMode(m.renderer, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderGeometry(m.renderer, nullptr, m.scratch.data() + runStart, static_cast<int>(i - runStart), nullptr, 0);
      runStart = i;
    }
    if (i == runStart) runOpaque = opaque;
  }
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
}

void SdlBackend::drawText(const std::string& text, Vector2 position, float pixelHeight, Color color, TextAlign align) {
  if (text.empty() || !(pixelHeight >= 1) || color.a <= 0) return;
  Impl& m = *impl_;
  const auto* t = m.text(text, std::min(kMaxFontSize, static_cast<int>(std::lround(pixelHeight))));
  if (!t) return;
  float x = position.x;
  if (align == TextAlign::Center) x -= t->w * 0.5f;
  if (align == TextAlign::Right) x -= static_cast<float>(t->w);
  // On whole pixels: the renderer would round halves its own way, and an outlined label
  // must land where the plain one does.
  float top = std::floor(static_cast<float>(m.frameH) - position.y - t->h * 0.5f);
  SDL_FRect dst{std::floor(x), top, static_cast<float>(t->w), static_cast<float>(t->h)};
  SDL_SetTextureColorMod(t->texture, toByte(color.r), toByte(color.g), toByte(color.b));
  SDL_SetTextureAlphaMod(t->texture, toByte(color.a));
  SDL_RenderCopyF(m.renderer, t->texture, nullptr, &dst);
}

void SdlBackend::drawOutlinedText(const std::string& text, Vector2 position, float pixelHeight, Color color,
                                  TextAlign align, Color rimColor, float rimWidth) {
  if (text.empty() || !(pixelHeight >= 1) || color.a <= 0) return;
  Impl& m = *impl_;
  const auto* t = m.outlined(text, std::min(kMaxFontSize, static_cast<int>(std::lround(pixelHeight))),
                             std::clamp(rimWidth, 0.0f, 64.0f), rimColor, color);
  if (!t) return;
  // Placed as the letters alone would be, the rim around them.
  const float lettersW = static_cast<float>(t->w - 2 * t->pad), lettersH = static_cast<float>(t->h - 2 * t->pad);
  float x = position.x;
  if (align == TextAlign::Center) x -= lettersW * 0.5f;
  if (align == TextAlign::Right) x -= lettersW;
  float top = std::floor(static_cast<float>(m.frameH) - position.y - lettersH * 0.5f);
  SDL_FRect dst{std::floor(x) - t->pad, top - t->pad, static_cast<float>(t->w), static_cast<float>(t->h)};
  SDL_SetTextureColorMod(t->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(t->texture, toByte(color.a));
  SDL_RenderCopyF(m.renderer, t->texture, nullptr, &dst);
}

Vector2 SdlBackend::measureText(const std::string& text, float pixelHeight) {
  if (text.empty() || !(pixelHeight >= 1)) return {};
  Impl& m = *impl_;
  int size = std::min(kMaxFontSize, static_cast<int>(std::lround(pixelHeight)));
  if (auto it = m.cache.find(TextKey{text, size}); it != m.cache.end())
    return {static_cast<float>(it->second->w), static_cast<float>(it->second->h)};
  TTF_Font* f = m.font(size);
  if (!f) return roughTextSize(text, pixelHeight);
  auto lines = splitLines(text);
  int width = 0;
  for (auto& line : lines) {
    int w = 0, h = 0;
    if (!line.empty() && m.ttf->sizeUtf8(f, line.c_str(), &w, &h) == 0) width = std::max(width, w);
  }
  int height = lines.size() == 1 ? m.ttf->fontHeight(f) : static_cast<int>(lines.size()) * m.ttf->fontLineSkip(f);
  return {static_cast<float>(width), static_cast<float>(height)};
}

void SdlBackend::endFrame() {
  Impl& m = *impl_;
  if (m.target) {
    SDL_SetRenderTarget(m.renderer, nullptr);
    GameViewport v = m.viewport();
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    SDL_Rect area{v.x, v.y, m.targetW, m.targetH};
    SDL_RenderCopy(m.renderer, m.target, nullptr, &area);
  }
  SDL_RenderPresent(m.renderer);
  m.inFrame = false;
  ++m.frames;
  if (m.paced) m.keepToTheBeat();
}

bool SdlBackend::saveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.target) {
    // The window's back buffer after a present holds nothing defined.
    Log::warning("Screenshot to '" + path + "' refused: this window draws without read-back");
    return false;
  }
  GameViewport v = m.viewport();
  int w = m.target ? m.targetW : v.w, h = m.target ? m.targetH : v.h;
  if (w <= 0 || h <= 0) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  if (m.target) SDL_SetRenderTarget(m.renderer, m.target);
  bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
  // In the middle of a frame the texture stays bound, so later draws still land in it; between
  // frames the window becomes the target again.
  if (m.target && !m.inFrame) SDL_SetRenderTarget(m.renderer, nullptr);
  ok = ok && SDL_SaveBMP(surface, path.c_str()) == 0;
  if (!ok) Log::warning("Screenshot to '" + path + "' failed: " + SDL_GetError());
  SDL_FreeSurface(surface);
  return ok;
}
