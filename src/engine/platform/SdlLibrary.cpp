// SDL itself is opened on first use too (SharedLibrary.h). Debian's SDL is linked against
// the sound servers, X11, Wayland and the fifty-odd libraries behind them; linked into the
// program, all of them were loaded and relocated at every start, over a quarter of a
// headless fight's start-up, though a headless run never calls SDL. So the program links
// none of it: each SDL function the program and its tests call is defined here under its
// own name (the header's declaration checks the types) and passes the call on to the
// library's, looked up on its first call. The mixer and the font library, opened later,
// find this same SDL already loaded.
//
// A new SDL call elsewhere fails to link ("undefined reference to `SDL_...'") until it
// gets its line below.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/SharedLibrary.h"

namespace {
void* sdlEntry(const char* name) {
  // Bound lazily, as the loader bound SDL's own calls when the program was linked with it.
  static SharedLibrary library({"libSDL2-2.0.so.0", "libSDL2.so"}, SharedLibrary::Binding::Lazy);
  std::string error;
  void* address = library.symbol(name, error);
  if (!address) {
    // What the loader did when SDL was linked and missing: the program cannot go on.
    std::fprintf(stderr, "stickfight: SDL did not load: %s\n", error.c_str());
    std::_Exit(127);
  }
  return address;
}
}  // namespace

#define FORWARD(Return, name, params, args)                                            \
  Return SDLCALL name params {                                                         \
    static const auto real = reinterpret_cast<decltype(&name)>(sdlEntry(#name));       \
    return real args;                                                                  \
  }

FORWARD(SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat, (Uint32 flags, int width, int height, int depth, Uint32 format), (flags, width, height, depth, format))
FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags))
FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
FORWARD(SDL_Texture*, SDL_CreateTextureFromSurface, (SDL_Renderer* renderer, SDL_Surface* surface), (renderer, surface))
FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
FORWARD(void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
FORWARD(void, SDL_TLSCleanup, (void), ())
FORWARD(void, SDL_DestroyWindow, (SDL_Window* window), (window))
FORWARD(void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
FORWARD(int, SDL_GL_GetSwapInterval, (), ())
FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
FORWARD(const char*, SDL_GetAudioDriver, (int index), (index))
FORWARD(char*, SDL_GetBasePath, (), ())
FORWARD(const char*, SDL_GetCurrentAudioDriver, (), ())
FORWARD(const char*, SDL_GetCurrentVideoDriver, (), ())
FORWARD(const char*, SDL_GetError, (), ())
FORWARD(int, SDL_GetNumAudioDrivers, (), ())
FORWARD(Uint64, SDL_GetPerformanceCounter, (), ())
FORWARD(Uint64, SDL_GetPerformanceFrequency, (), ())
FORWARD(char*, SDL_GetPrefPath, (const char* org, const char* app), (org, app))
FORWARD(void, SDL_GetRGB, (Uint32 pixel, const SDL_PixelFormat* format, Uint8* r, Uint8* g, Uint8* b), (pixel, format, r, g, b))
FORWARD(SDL_Renderer*, SDL_GetRenderer, (SDL_Window* window), (window))
FORWARD(int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info))
FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h))
FORWARD(int, SDL_GetWindowDisplayMode, (SDL_Window* window, SDL_DisplayMode* mode), (window, mode))
FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window* window), (window))
FORWARD(void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
FORWARD(void, SDL_GetWindowSizeInPixels, (SDL_Window* window, int* w, int* h), (window, w, h))
FORWARD(SDL_bool, SDL_GetWindowWMInfo, (SDL_Window* window, SDL_SysWMinfo* info), (window, info))
FORWARD(int, SDL_Init, (Uint32 flags), (flags))
FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
FORWARD(SDL_Surface*, SDL_LoadBMP_RW, (SDL_RWops* src, int freesrc), (src, freesrc))
FORWARD(int, SDL_OpenURL, (const char* url), (url))
FORWARD(int, SDL_PollEvent, (SDL_Event* event), (event))
FORWARD(void, SDL_Quit, (), ())
FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
FORWARD(int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer))
FORWARD(int, SDL_RenderCopy, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect), (renderer, texture, srcrect, dstrect))
FORWARD(int, SDL_RenderCopyF, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_FRect* dstrect), (renderer, texture, srcrect, dstrect))
FORWARD(int, SDL_RenderFillRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
FORWARD(int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
FORWARD(void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
FORWARD(int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch))
FORWARD(int, SDL_RenderSetVSync, (SDL_Renderer* renderer, int vsync), (renderer, vsync))
FORWARD(int, SDL_RenderSetViewport, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
FORWARD(SDL_bool, SDL_RenderTargetSupported, (SDL_Renderer* renderer), (renderer))
FORWARD(int, SDL_SaveBMP_RW, (SDL_Surface* surface, SDL_RWops* dst, int freedst), (surface, dst, freedst))
FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
FORWARD(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode))
FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
FORWARD(int, SDL_SetRenderTarget, (SDL_Renderer* renderer, SDL_Texture* texture), (renderer, texture))
FORWARD(int, SDL_SetTextureAlphaMod, (SDL_Texture* texture, Uint8 alpha), (texture, alpha))
FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode))
FORWARD(int, SDL_SetTextureColorMod, (SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b), (texture, r, g, b))
FORWARD(int, SDL_WaitEventTimeout, (SDL_Event* event, int timeout), (event, timeout))
FORWARD(void, SDL_free, (void* mem), (mem))
FORWARD(char*, SDL_GetClipboardText, (), ())
FORWARD(SDL_Keymod, SDL_GetModState, (), ())
FORWARD(char*, SDL_getenv, (const char* name), (name))
FORWARD(int, SDL_strcmp, (const char* str1, const char* str2), (str1, str2))
