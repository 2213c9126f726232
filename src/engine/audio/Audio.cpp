/*
 * Sends clips to whichever backend is current and keeps a table from the voice ids it hands out to
 * the backend's own ids. A silent backend timed by the world's real-time clock is in place from
 * construction, and setBackend() makes every later swap, opening and closing the device included.
 * Each voice keeps its volume before master and mute, so a change to either is applied by working
 * the gains out again. Play counts are kept here, whatever the backend does.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/ClipWorker.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// ---- Null backend ----

VoiceId NullAudioBackend::play(const ClipPtr& clip, float, bool loop) {
  // Finished one-shots are forgotten as new ones start, so a long run holds only what is
  // playing. isPlaying() answers false for a forgotten voice, as it did before.
  const double now = clock_();
  std::erase_if(voices_, [now](const auto& entry) { return !entry.second.loop && now >= entry.second.endsAt; });
  VoiceId id = next_++;
  // A null clip gets a length of 0, so its voice reads as finished at once unless it loops.
  voices_[id] = {now + (clip ? clip->duration() : 0.0), loop};
  return id;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return it->second.loop || clock_() < it->second.endsAt;
}


// ---- Audio system ----

namespace {
const WorldSystemRegistrar<AudioSystem> registered(WorldSystemSlot::Audio);
// Both pointers are constant-initialised, so a platform may register from its own static
// initialiser, whatever order the files start in, without being reset to null here.
AudioSystem::DeviceOpener g_deviceOpener = nullptr;
AudioSystem::DevicePreloader g_devicePreloader = nullptr;
}  // namespace

void AudioSystem::setDeviceOpener(DeviceOpener opener) { g_deviceOpener = opener; }
void AudioSystem::setDevicePreloader(DevicePreloader preloader) { g_devicePreloader = preloader; }

void AudioSystem::preloadDevice() {
  if (g_devicePreloader) g_devicePreloader();
}

AudioSystem::AudioSystem(World& world) : world_(world) {
  backend_ = std::make_unique<NullAudioBackend>([this] { return world_.time().realtime; });
}

AudioSystem::~AudioSystem() { closeDevice(); }

bool AudioSystem::openDevice() {
  if (deviceOpen_) return true;
  std::string error = "no sound backend in this build";
  std::unique_ptr<AudioBackend> device = g_deviceOpener ? g_deviceOpener(error) : nullptr;
  if (!device) {
    Log::warning("Audio: no sound device (" + error + "); continuing without sound");
    return false;
  }
  setBackend(std::move(device));
  // Set after setBackend(), which clears the flag. The other way round the device would run while
  // marked closed, and closeDevice() would return without replacing it.
  deviceOpen_ = true;
  SoundBank::builtin().synthesizeInBackground();
  return true;
}

void AudioSystem::closeDevice() {
  if (!deviceOpen_) return;
  setBackend(std::make_unique<NullAudioBackend>([this] { return world_.time().realtime; }));
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  // The old backend is silenced and the table emptied before the swap, because the inner ids mean
  // something to the old backend alone.
  backend_->stopAll();
  voices_.clear();
  backend_ = std::move(backend);
  deviceOpen_ = false;
}

const ClipPtr& AudioSystem::pickVariant(const ClipPtr& family) {
  const std::size_t n = family->variants.size();
  // A single take returns here: with n at 1, the n - 2 bound below would wrap round to a huge
  // unsigned number.
  if (n == 1) return family->variants[0];
  auto last = lastVariant_.find(family.get());
  std::size_t pick;
  if (last == lastVariant_.end()) {
    pick = std::uniform_int_distribution<std::size_t>(0, n - 1)(variety_);
  } else {
    // One of the others: a draw over n-1, stepping over the last one.
    pick = std::uniform_int_distribution<std::size_t>(0, n - 2)(variety_);
    // With four takes and take 1 played last, the draw gives 0 to 2: 0 stays, 1 becomes 2 and 2
    // becomes 3.
    if (pick >= last->second) ++pick;
  }
  lastVariant_[family.get()] = pick;
  return family->variants[pick];
}

VoiceId AudioSystem::play(const ClipPtr& clip, float volume, bool loop) {
  if (!clip) return 0;
  // Counted before the backend is asked, so a play it turns down still counts, and under the
  // family's name, not the chosen take's.
  plays_[clip->name]++;
  totalPlays_++;
  volume = std::clamp(volume, 0.0f, 1.0f);
  const ClipPtr& take = clip->variants.empty() ? clip : pickVariant(clip);
  VoiceId inner = backend_->play(take, gainFor(volume), loop);
  if (!inner) return 0;
  // Voices that end by themselves stay in the table until a sweep. One still playing is kept, so
  // the table can grow past 64.
  if (voices_.size() >= 64) pruneVoices();
  VoiceId id = nextVoice_++;
  voices_[id] = {inner, volume};
  return id;
}

void AudioSystem::prepare(const ClipPtr& clip) {
  if (!deviceOpen_ || !clip) return;
  ClipWorker::shared().makeLater(clip);
  for (const ClipPtr& take : clip->variants) ClipWorker::shared().makeLater(take);
}

VoiceId AudioSystem::playOneShot(const std::string& clipName, float volume) {
  return play(clip(clipName), volume, false);
}

void AudioSystem::stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  backend_->stop(it->second.inner);
  voices_.erase(it);
}

void AudioSystem::stopAll() {
  backend_->stopAll();
  voices_.clear();
}

bool AudioSystem::isPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && backend_->isPlaying(it->second.inner);
}

int AudioSystem::activeVoiceCount() const {
  int n = 0;
  for (auto& [id, v] : voices_) n += backend_->isPlaying(v.inner);
  return n;
}

void AudioSystem::setVoiceVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // The volume is stored unscaled: 0.5 under a master of 0.4 goes out as 0.2, as 0 while muted,
  // and as 0.2 again afterwards.
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  backend_->setGain(it->second.inner, gainFor(it->second.volume));
}

void AudioSystem::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  reapplyGains();
}

void AudioSystem::setMuted(bool muted) {
  if (muted_ == muted) return;
  muted_ = muted;
  reapplyGains();
}

int AudioSystem::playCount(const std::string& clipName) const {
  auto it = plays_.find(clipName);
  return it == plays_.end() ? 0 : it->second;
}

void AudioSystem::resetPlayCounts() {
  plays_.clear();
  totalPlays_ = 0;
}

void AudioSystem::reapplyGains() {
  pruneVoices();
  for (auto& [id, v] : voices_) backend_->setGain(v.inner, gainFor(v.volume));
}

void AudioSystem::pruneVoices() {
  for (auto it = voices_.begin(); it != voices_.end();)
    it = backend_->isPlaying(it->second.inner) ? std::next(it) : voices_.erase(it);
}
