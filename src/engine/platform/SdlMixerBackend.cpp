#include "engine/platform/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace {
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 512;  // about 12 ms: hits must land with the picture
constexpr int kVoices = 32;
constexpr int kChannelBits = 6;  // voice id = serial << 6 | mixer channel
static_assert(kVoices <= (1 << kChannelBits));

bool g_deviceInUse = false;  // the mixer is process-wide: one world holds it at a time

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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    quietenSystemAudioLibrary();
    // No format changes allowed: SDL converts for the hardware, so our chunks match.
    if (Mix_OpenAudioDevice(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames, nullptr, 0) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
    Mix_AllocateChannels(kVoices);
    g_deviceInUse = true;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
  }

  ~SdlMixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : chunks_) Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceInUse = false;
  }

  const char* name() const override { return "sdl-mixer"; }

  VoiceId play(const ClipPtr& clip, float gain, bool loop) override {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    int channel = freeChannel();
    if (channel < 0) return 0;
    Mix_Volume(channel, toMixerVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    VoiceId id = (nextSerial_++ << kChannelBits) | static_cast<VoiceId>(channel);
    voiceOnChannel_[channel] = id;
    return id;
  }

  void stop(VoiceId voice) override {
    if (int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
  }

  void stopAll() override { Mix_HaltChannel(-1); }

  bool isPlaying(VoiceId voice) const override {
    int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
  }

  void setGain(VoiceId voice, float gain) override {
    if (int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, toMixerVolume(gain));
  }

 private:
  struct Cached {
    ClipPtr clip;  // kept alive so the key address is never reused
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
  };

  SdlMixerBackend() { std::fill(std::begin(voiceOnChannel_), std::end(voiceOnChannel_), 0); }

  static int toMixerVolume(float gain) {
    return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
  }

  int channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    int channel = static_cast<int>(voice & ((1u << kChannelBits) - 1));
    return channel < kVoices && voiceOnChannel_[channel] == voice ? channel : -1;
  }

  int freeChannel() {
    for (int c = 0; c < kVoices; ++c)
      if (!Mix_Playing(c)) return c;
    // All busy: the oldest sound gives way to the new one.
    int oldest = Mix_GroupOldest(-1);
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
  }

  // The clip converted once to the device's format.
  Mix_Chunk* chunkFor(const ClipPtr& clip) {
    if (!clip || clip->frameCount() == 0) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;

    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
    std::vector<std::int16_t> pcm = clip->toPcm16();
    SDL_AudioCVT cvt;
    int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate, format, static_cast<Uint8>(channels), freq);
    if (needed < 0) {
      Log::error(std::string("Audio: cannot convert clip '") + clip->name + "': " + SDL_GetError());
      return nullptr;
    }
    Cached cached;
    cached.clip = clip;
    const int bytes = static_cast<int>(pcm.size() * sizeof(std::int16_t));
    cached.data.resize(static_cast<size_t>(bytes) * std::max(1, cvt.len_mult));
    std::memcpy(cached.data.data(), pcm.data(), bytes);
    if (needed > 0) {
      cvt.buf = cached.data.data();
      cvt.len = bytes;
      if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
      cached.data.resize(cvt.len_cvt);
    } else {
      cached.data.resize(bytes);
    }
    cached.chunk = Mix_QuickLoad_RAW(cached.data.data(), static_cast<Uint32>(cached.data.size()));
    if (!cached.chunk) return nullptr;
    Mix_Chunk* chunk = cached.chunk;
    chunks_.emplace(clip.get(), std::move(cached));
    return chunk;
  }

  std::unordered_map<const AudioClip*, Cached> chunks_;
  VoiceId voiceOnChannel_[kVoices];
  VoiceId nextSerial_ = 1;
};
// The sound device the audio system opens on request.
const bool registered = (AudioSystem::setDeviceOpener(&SdlMixerBackend::open), true);
}  // namespace
