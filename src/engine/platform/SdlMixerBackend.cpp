#include "engine/platform/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <cstdint>
#include <cstring>
#include <mutex>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/platform/SharedLibrary.h"

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: hits must land with the picture
constexpr int kVoices = 32;

bool g_deviceInUse = false;  // the mixer is process-wide: one world holds it at a time

// The mixer is loaded when a device is first asked for, so runs without sound never load it.
struct MixerLibrary {
  decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&Mix_HookMusic) hookMusic = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
};

const MixerLibrary* mixerLibrary(std::string& error) {
  static SharedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
  static MixerLibrary api;
  static std::string failure;
  static std::once_flag bound;
  std::call_once(bound, [] {
    if (!library.bind(api.openAudioDevice, "Mix_OpenAudioDevice", failure) ||
        !library.bind(api.hookMusic, "Mix_HookMusic", failure) ||
        !library.bind(api.closeAudio, "Mix_CloseAudio", failure))
      api.openAudioDevice = nullptr;
  });
  if (!api.openAudioDevice) {
    error = "the sound mixer library did not load: " + failure;
    return nullptr;
  }
  return &api;
}

#if defined(__linux__) && !defined(__ANDROID__)
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

// The ALSA library prints its own lines to stderr when there is no sound card; our
// single log line already says so. SDL loads the library itself, so we only look it up.
void quietenSystemAudioLibrary() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (std::strcmp(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "", "alsa") != 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaMessage);
  dlclose(alsa);
#endif
}

class SdlMixerBackend : public AudioBackend {
 public:
  static std::unique_ptr<AudioBackend> open(std::string& error) {
    if (g_deviceInUse) {
      error = "the device is already held by another world";
      return nullptr;
    }
    const MixerLibrary* mix = mixerLibrary(error);
    if (!mix) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    quietenSystemAudioLibrary();
    // No format changes allowed: SDL converts for the hardware, so the stream we fill
    // is always 16-bit stereo at our rate.
    if (mix->openAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    g_deviceInUse = true;
    auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(*mix));
    // Our own mix fills the whole stream (the mixer's channels stay unused), so every
    // voice passes one limiter before the device.
    mix->hookMusic(&SdlMixerBackend::fill, backend.get());
    return backend;
  }

  ~SdlMixerBackend() override {
    mix_.hookMusic(nullptr, nullptr);
    mix_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceInUse = false;
  }

  const char* name() const override { return "sdl-mixer"; }

  VoiceId play(const ClipPtr& clip, float gain, bool loop) override {
    // A clip not made yet is made on the clip worker and its voice starts when it is
    // ready: neither the frame nor the device waits for the synthesizer.
    if (clip && !clip->ready()) ClipWorker::shared().makeSoon(clip);
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.play(clip, gain, loop);
  }

  void stop(VoiceId voice) override {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.stop(voice);
  }

  void stopAll() override {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.stopAll();
  }

  bool isPlaying(VoiceId voice) const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.isPlaying(voice);
  }

  void setGain(VoiceId voice, float gain) override {
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.setGain(voice, gain);
  }

 private:
  explicit SdlMixerBackend(const MixerLibrary& mix) : mix_(mix), mixer_(kDeviceRate, kVoices) {}

  static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kDeviceChannels);
    std::lock_guard<std::mutex> lock(backend->mutex_);
    backend->mixer_.render(reinterpret_cast<std::int16_t*>(stream), frames, kDeviceChannels);
  }

  const MixerLibrary& mix_;
  mutable std::mutex mutex_;
  VoiceMixer mixer_;
};
// The sound device the audio system opens on request.
const bool registered = (AudioSystem::setDeviceOpener(&SdlMixerBackend::open), AudioSystem::setDevicePreloader([] {
                           std::string unused;  // a failure is reported when the device is opened
                           mixerLibrary(unused);
                         }),
                         true);
}  // namespace
