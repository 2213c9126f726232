// The yardstick for the game's window figures: a bare SDL window that only clears and
// presents, on the same renderer and beat as the game, printing its frame work (start of
// the clear to the end of the present) as one JSON line.
//   bare_window [SECONDS=6] [WxH=1280x720]   (SECONDS 0: the first frame only, then exit)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 6;
  int w = 1280, h = 720;
  if (argc > 2) std::sscanf(argv[2], "%dx%d", &w, &h);
  using Clock = std::chrono::steady_clock;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) return 1;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return 1;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  std::vector<double> work;
  Clock::time_point start = Clock::now(), firstFrame{}, tick = start;
  for (;;) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    auto begin = Clock::now();
    SDL_SetRenderDrawColor(renderer, 32, 36, 44, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    auto end = Clock::now();
    if (firstFrame == Clock::time_point{}) firstFrame = end;
    work.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
    if (std::chrono::duration<double>(end - start).count() >= seconds) break;
    tick += period;
    if (tick > end) std::this_thread::sleep_until(tick);
    else tick = end;
  }
  std::sort(work.begin(), work.end());
  auto at = [&](double q) { return work[std::min(work.size() - 1, static_cast<size_t>(q * work.size()))]; };
  std::printf("{\"frames_drawn\":%zu,\"frame_work_ms_median\":%.3f,\"frame_work_ms_p95\":%.3f,\"first_frame_clock_ns\":%lld}\n",
              work.size(), at(0.5), at(0.95),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(firstFrame.time_since_epoch()).count()));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
