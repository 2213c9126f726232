#include "engine/platform/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Log.h"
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
  decltype(&Mix_SetPostMix) setPostMix = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  // MIDI music, bound on first use (a build of the mixer without them still plays).
  decltype(&Mix_Init) init = nullptr;
  decltype(&Mix_SetSoundFonts) setSoundFonts = nullptr;
  decltype(&Mix_LoadMUSType_RW) loadMusic = nullptr;
  decltype(&Mix_FreeMusic) freeMusic = nullptr;
  decltype(&Mix_PlayMusic) playMusic = nullptr;
  decltype(&Mix_HaltMusic) haltMusic = nullptr;
  decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
  decltype(&Mix_PlayingMusic) playingMusic = nullptr;
};

const MixerLibrary* mixerLibrary(std::string& error) {
  static SharedLibrary library({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
  static MixerLibrary api;
  static std::string failure;
  static std::once_flag bound;
  std::call_once(bound, [] {
    // The MIDI synthesizer brings an OpenMP runtime whose idle threads spin by default:
    // 15% of a fight frame's processor time went to them. Asked to sleep instead, before
    // the mixer loads it (a value the player set is kept).
    setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
    if (!library.bind(api.openAudioDevice, "Mix_OpenAudioDevice", failure) ||
        !library.bind(api.setPostMix, "Mix_SetPostMix", failure) ||
        !library.bind(api.closeAudio, "Mix_CloseAudio", failure))
      api.openAudioDevice = nullptr;
    std::string noMidi;
    if (!library.bind(api.init, "Mix_Init", noMidi) || !library.bind(api.setSoundFonts, "Mix_SetSoundFonts", noMidi) ||
        !library.bind(api.loadMusic, "Mix_LoadMUSType_RW", noMidi) || !library.bind(api.freeMusic, "Mix_FreeMusic", noMidi) ||
        !library.bind(api.playMusic, "Mix_PlayMusic", noMidi) || !library.bind(api.haltMusic, "Mix_HaltMusic", noMidi) ||
        !library.bind(api.volumeMusic, "Mix_VolumeMusic", noMidi) ||
        !library.bind(api.playingMusic, "Mix_PlayingMusic", noMidi))
      api.loadMusic = nullptr;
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

bool fileExists(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The instruments for MIDI music: SDL_SOUNDFONTS when set, else the General MIDI sets
// the system's packages install. Empty when there is none.
std::string findSoundFonts() {
  if (const char* set = std::getenv("SDL_SOUNDFONTS"); set && *set) {
    // A list separated by ';': usable if any of it is there.
    const std::string list = set;
    for (size_t from = 0; from <= list.size();) {
      const size_t to = std::min(list.find(';', from), list.size());
      if (fileExists(list.substr(from, to - from))) return list;
      from = to + 1;
    }
    return "";
  }
  for (const char* path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
    if (fileExists(path)) return path;
  return "";
}

// Whether MIDI music can play, worked out on the first MIDI music asked for (so a run
// that never plays music never loads the synthesizer or its instruments), once per
// process for each set of soundfonts; logs one line when it cannot.
std::mutex g_midiMutex;
std::map<std::string, bool> g_midiKnown;

std::optional<bool> knownMidi(const std::string& fonts) {
  std::lock_guard<std::mutex> lock(g_midiMutex);
  auto it = g_midiKnown.find(fonts);
  if (it == g_midiKnown.end()) return std::nullopt;
  return it->second;
}

bool midiReady(const MixerLibrary& mix) {
  const std::string fonts = findSoundFonts();
  std::lock_guard<std::mutex> lock(g_midiMutex);
  auto it = g_midiKnown.find(fonts);
  if (it != g_midiKnown.end()) return it->second;
  std::string why;
  if (!mix.loadMusic)
    why = "the mixer library has no music player";
  else if (fonts.empty())
    why = "no soundfont found (SDL_SOUNDFONTS, /usr/share/sounds/sf2/)";
  else if (!mix.setSoundFonts(fonts.c_str()))
    why = std::string("the soundfont was refused: ") + Mix_GetError();
  else if (!(mix.init(MIX_INIT_MID) & MIX_INIT_MID))
    why = std::string("no MIDI support in the mixer: ") + Mix_GetError();
  if (!why.empty())
    Log::warning("Audio: MIDI music unavailable (" + why + "); playing the synthesised music");
  else
    Log::info("Audio: MIDI music through " + fonts);
  return g_midiKnown[fonts] = why.empty();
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
    // Our own mix goes over the mixer's music (its channels stay unused), so every
    // voice and the music pass one limiter before the device.
    mix->setPostMix(&SdlMixerBackend::fill, backend.get());
    return backend;
  }

  ~SdlMixerBackend() override {
    {
      std::lock_guard<std::mutex> lock(musicMutex_);
      wanted_ = {};
      closing_ = true;
    }
    for (std::thread& loader : loaders_) loader.join();
    mix_.setPostMix(nullptr, nullptr);
    if (mix_.haltMusic) mix_.haltMusic();
    for (auto& [clip, music] : loaded_)
      if (music) mix_.freeMusic(music);
    mix_.closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceInUse = false;
  }

  const char* name() const override { return "sdl-mixer"; }

  VoiceId play(const ClipPtr& clip, float gain, bool loop) override {
    // Looping music with a MIDI version plays through the mixer's music player, with
    // instruments, unless MIDI is known not to play here.
    if (clip && clip->midi && loop && mix_.loadMusic && midiKnown() != std::optional<bool>(false)) return playMusic(clip, gain);
    return playVoice(clip, gain, loop);
  }

  // The mixer's music calls lock the device; the fill never takes musicMutex_, so they
  // may be made under it (never under mutex_, which the fill waits for).
  void stop(VoiceId voice) override {
    if (voice & kMusicVoices) {
      std::lock_guard<std::mutex> lock(musicMutex_);
      if (voice == wanted_.voice) stopMusicLocked();
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.stop(voice);
  }

  void stopAll() override {
    {
      std::lock_guard<std::mutex> lock(musicMutex_);
      if (wanted_.voice) stopMusicLocked();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.stopAll();
  }

  bool isPlaying(VoiceId voice) const override {
    if (voice & kMusicVoices) {
      std::lock_guard<std::mutex> lock(musicMutex_);
      if (voice != wanted_.voice) return false;
      if (wanted_.fallback) return isPlaying(wanted_.fallback);
      // Still loading counts as playing, as a clip still being made does.
      return !wanted_.started || mix_.playingMusic();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.isPlaying(voice);
  }

  void setGain(VoiceId voice, float gain) override {
    if (voice & kMusicVoices) {
      std::lock_guard<std::mutex> lock(musicMutex_);
      if (voice != wanted_.voice) return;
      wanted_.gain = gain;
      if (wanted_.fallback) setGain(wanted_.fallback, gain);
      if (wanted_.started) mix_.volumeMusic(volumeOf(gain));
      return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    mixer_.setGain(voice, gain);
  }

 private:
  explicit SdlMixerBackend(const MixerLibrary& mix) : mix_(mix), mixer_(kDeviceRate, kVoices) {}

  static int volumeOf(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  VoiceId playVoice(const ClipPtr& clip, float gain, bool loop) {
    // A clip not made yet is made on the clip worker and its voice starts when it is
    // ready: neither the frame nor the device waits for the synthesizer.
    if (clip && !clip->ready()) ClipWorker::shared().makeSoon(clip);
    std::lock_guard<std::mutex> lock(mutex_);
    return mixer_.play(clip, gain, loop);
  }

  // The music asked for last. Loading a MIDI file (the synthesizer parses its soundfont)
  // takes a few hundred milliseconds, so it is done on a thread of its own, once per
  // clip; the music starts when it is loaded, if it is still wanted.
  VoiceId playMusic(const ClipPtr& clip, float gain) {
    std::lock_guard<std::mutex> lock(musicMutex_);
    if (wanted_.voice) stopMusicLocked();
    wanted_ = {kMusicVoices | ++musicCount_, clip, gain};
    if (loaded_.count(clip.get()))
      startMusicLocked();
    else if (loading_.insert(clip.get()).second)
      loaders_.emplace_back([this, clip] { load(clip); });
    return wanted_.voice;
  }

  void load(const ClipPtr& clip) {
    Mix_Music* music = nullptr;
    if (midiReady(mix_)) {
      const auto started = std::chrono::steady_clock::now();
      SDL_RWops* bytes = SDL_RWFromConstMem(clip->midi->data(), static_cast<int>(clip->midi->size()));
      music = bytes ? mix_.loadMusic(bytes, MUS_MID, 1) : nullptr;
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
      if (!music)
        Log::warning("Audio: the MIDI music '" + clip->name + "' did not load (" + Mix_GetError() + "); playing it synthesised");
      else
        Log::info("Audio: MIDI music '" + clip->name + "' loaded in " + std::to_string(ms) + " ms (off the frame)");
    }
    {
      std::lock_guard<std::mutex> lock(musicMutex_);
      loaded_[clip.get()] = music;
      loading_.erase(clip.get());
      if (!closing_ && wanted_.clip == clip) startMusicLocked();
    }
    // SDL keeps per-thread state (its error text) for a thread it did not start until
    // asked to let it go.
    SDL_TLSCleanup();
  }

  // With the wanted music loaded: through the player, or its samples where it would
  // not load.
  void startMusicLocked() {
    Mix_Music* music = loaded_[wanted_.clip.get()];
    if (music) {
      mix_.haltMusic();
      mix_.volumeMusic(volumeOf(wanted_.gain));
      if (mix_.playMusic(music, -1) == 0) {
        wanted_.started = true;
        return;
      }
      Log::warning(std::string("Audio: the MIDI music did not start: ") + Mix_GetError());
    }
    wanted_.fallback = playVoice(wanted_.clip, wanted_.gain, true);
  }

  void stopMusicLocked() {
    if (wanted_.started) mix_.haltMusic();
    if (wanted_.fallback) {
      std::lock_guard<std::mutex> lock(mutex_);
      mixer_.stop(wanted_.fallback);
    }
    wanted_ = {};
  }

  // Whether MIDI plays here, when that is known yet (it is worked out on a loader).
  static std::optional<bool> midiKnown() { return knownMidi(findSoundFonts()); }

  // The stream holds the mixer's music when this runs: the voices go over it, ducking it.
  static void SDLCALL fill(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t) * kDeviceChannels);
    std::lock_guard<std::mutex> lock(backend->mutex_);
    backend->mixer_.render(reinterpret_cast<std::int16_t*>(stream), frames, kDeviceChannels, true);
  }

  // Music voices have the top bit set, so they never meet the mixer's own ids.
  static constexpr VoiceId kMusicVoices = 0x80000000u;

  const MixerLibrary& mix_;
  mutable std::mutex mutex_;
  VoiceMixer mixer_;

  struct WantedMusic {
    VoiceId voice = 0;
    ClipPtr clip;
    float gain = 1;
    bool started = false;   // playing through the mixer's music player
    VoiceId fallback = 0;   // or its samples, as this voice of ours
  };
  mutable std::mutex musicMutex_;
  WantedMusic wanted_;
  std::map<const AudioClip*, Mix_Music*> loaded_;  // null where it would not load
  std::set<const AudioClip*> loading_;
  std::vector<std::thread> loaders_;
  bool closing_ = false;
  VoiceId musicCount_ = 0;
};
// The sound device the audio system opens on request.
const bool registered = (AudioSystem::setDeviceOpener(&SdlMixerBackend::open), AudioSystem::setDevicePreloader([] {
                           std::string unused;  // a failure is reported when the device is opened
                           mixerLibrary(unused);
                         }),
                         true);
}  // namespace
