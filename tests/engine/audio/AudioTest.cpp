#include "engine/audio/Audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/MidiSong.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_.c_str(), old_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

int zeroCrossings(const synth::Samples& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(AudioSynth, BuildsClipsOfTheRequestedShape) {
  using namespace synth;
  for (Wave w : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
    Samples s = tone(w, 3000, 3000, 0.25f);
    EXPECT_EQ(s.size(), 11025u) << int(w);
    EXPECT_LE(peak(s), 1.0f) << int(w);
    EXPECT_GT(peak(s), 0.8f) << int(w);  // band-limiting rounds off the saw's corner
  }
  // The pitch slide really slides: ten times the crossings at the top end.
  Samples slide = tone(Wave::Sine, 200, 2000, 1.0f);
  EXPECT_GT(zeroCrossings(slide, slide.size() - 4410, slide.size()), 8 * zeroCrossings(slide, 0, 4410));

  Samples white = noise(0.5f);
  Samples dull = white, bright = white;
  filter(dull, Filter::LowPass, 300);
  filter(bright, Filter::HighPass, 6000);
  int raw = zeroCrossings(white, 0, white.size());
  EXPECT_LT(zeroCrossings(dull, 0, dull.size()), raw / 3);
  EXPECT_GT(zeroCrossings(bright, 0, bright.size()), raw);

  Samples hold = tone(Wave::Sine, 440, 440, 0.2f);
  applyEnvelope(hold, {0.01f, 0.05f, 0.5f, 0.05f});
  EXPECT_EQ(hold.back(), 0.0f);
  Samples attackTop(hold.begin() + sampleCount(0.005f), hold.begin() + sampleCount(0.015f));
  Samples sustained(hold.begin() + sampleCount(0.095f), hold.begin() + sampleCount(0.105f));
  EXPECT_NEAR(peak(attackTop), 1.0f, 0.03f);
  EXPECT_NEAR(peak(sustained), 0.5f, 0.02f);

  // Mixing at an offset grows the buffer; an overdriven mix is brought back to the peak.
  Samples loud = tone(Wave::Square, 100, 100, 0.1f, 3);
  mixInto(loud, tone(Wave::Saw, 90, 90, 0.1f, 3), 0.05f);
  EXPECT_EQ(loud.size(), static_cast<size_t>(sampleCount(0.15f)));
  EXPECT_EQ(concat({silence(0.1f), silence(0.02f)}).size(), static_cast<size_t>(sampleCount(0.12f)));
  AudioClip clip = makeClip("loud", loud, 0.9f);
  EXPECT_LE(peak(clip.samples), 0.9f + 1e-6f);
  EXPECT_NEAR(clip.duration(), 0.15f, 1e-4f);
}

TEST(AudioBank, LazyClipIsMadeOnceOnFirstUseAndKeepsItsPromisedLength) {
  std::atomic<int> made{0};
  AudioClip clip = AudioClip::lazy("late", 441, [&made] {
    ++made;
    return std::vector<float>(400, 0.5f);  // shorter than promised: padded to it
  });
  EXPECT_NEAR(clip.duration(), 0.01f, 1e-6f);
  EXPECT_EQ(made, 0);
  std::thread other([&clip] { clip.data(); });
  const std::vector<float>& samples = clip.data();
  other.join();
  EXPECT_EQ(made, 1);
  ASSERT_EQ(samples.size(), 441u);
  EXPECT_EQ(samples[399], 0.5f);
  EXPECT_EQ(samples[440], 0.0f);
  EXPECT_EQ(clip.toPcm16().size(), 441u);
}

TEST(AudioBank, HoldsEveryGameSoundReadyToPlay) {
  for (const char* name : {"click", "clash", "clash2", "clash3", "hit", "hit2", "hit3", "powerhit", "whoosh", "win",
                           "lose", "countdown", "go", "coin", "explosion"}) {
    SCOPED_TRACE(name);
    ClipPtr clip = SoundBank::builtin().get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GT(clip->duration(), 0.02f);
    EXPECT_LT(clip->duration(), 2.0f);
    const std::vector<float>& samples = clip->data();
    // The length the silent backend went by is the length of the real sound.
    EXPECT_EQ(samples.size(), synthesizeBuiltinClip(name).samples.size());
    EXPECT_EQ(samples, synthesizeBuiltinClip(name).samples);
    float pk = synth::peak(samples);
    EXPECT_GT(pk, 0.3f);
    EXPECT_LT(pk, 1.0f);
    // Silent at both ends and centred, so nothing clicks when it starts or stops.
    EXPECT_EQ(samples.front(), 0.0f);
    EXPECT_EQ(samples.back(), 0.0f);
    double mean = 0;
    for (float v : samples) mean += v;
    EXPECT_LT(std::fabs(mean / samples.size()), 0.002);
  }
  LogCapture log;
  EXPECT_FALSE(SoundBank::builtin().get("no-such-sound"));
  EXPECT_FALSE(SoundBank::builtin().get("no-such-sound"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioSystem, SilentBackendCountsPlaysAndTracksVoices) {
  World world;
  AudioSystem& audio = world.audio();
  EXPECT_STREQ(audio.backendName(), "null");
  audio.playOneShot("win");
  audio.playOneShot("win", 0.5f);
  audio.playOneShot("hit");
  EXPECT_EQ(audio.playCount("win"), 2);
  EXPECT_EQ(audio.playCount("hit"), 1);
  EXPECT_EQ(audio.playCount("lose"), 0);
  EXPECT_EQ(audio.totalPlayCount(), 3);
  audio.setMuted(true);
  audio.playOneShot("win");
  EXPECT_EQ(audio.playCount("win"), 3);  // the sound switch does not hide what the game asked for
  audio.resetPlayCounts();
  EXPECT_EQ(audio.totalPlayCount(), 0);

  // A one-shot lasts its clip's length; a loop until stopped.
  VoiceId shot = audio.play(audio.clip("click"));
  VoiceId loop = audio.play(audio.clip("whoosh"), 1, true);
  EXPECT_TRUE(audio.isPlaying(shot));
  world.runFrame(0.1f);
  EXPECT_FALSE(audio.isPlaying(shot));
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
}

// Remembers which clip each play handed to the device.
class RecordingBackend : public AudioBackend {
 public:
  std::vector<std::string>* played;
  explicit RecordingBackend(std::vector<std::string>* out) : played(out) {}
  const char* name() const override { return "recording"; }
  VoiceId play(const ClipPtr& clip, float, bool) override {
    played->push_back(clip->name);
    return static_cast<VoiceId>(played->size());
  }
  void stop(VoiceId) override {}
  void stopAll() override {}
  bool isPlaying(VoiceId) const override { return false; }
  void setGain(VoiceId, float) override {}
};

TEST(AudioSystem, AFamilyPlaysItsTakesInTurnWithoutTouchingTheGamesRandomSource) {
  AudioClip family;
  family.name = "blow";
  for (const char* take : {"blow-1", "blow-2", "blow-3"}) {
    AudioClip c;
    c.name = take;
    c.samples.assign(100, 0.5f);
    family.variants.push_back(std::make_shared<const AudioClip>(std::move(c)));
  }
  auto blow = std::make_shared<const AudioClip>(std::move(family));
  World world;
  std::vector<std::string> played;
  world.audio().setBackend(std::make_unique<RecordingBackend>(&played));
  Random::seed(5);
  for (int i = 0; i < 60; ++i) world.audio().play(blow);
  EXPECT_EQ(Random::draws(), 0u) << "sound draws from its own source";
  EXPECT_EQ(world.audio().playCount("blow"), 60);
  ASSERT_EQ(played.size(), 60u);
  std::map<std::string, int> seen;
  for (size_t i = 0; i < played.size(); ++i) {
    seen[played[i]]++;
    if (i > 0) EXPECT_NE(played[i], played[i - 1]) << "play " << i;
  }
  EXPECT_EQ(seen.size(), 3u);
  for (auto& [take, n] : seen) EXPECT_GT(n, 5) << take;
}

// Thousands of sounds over a long run: only what is still playing stays tracked.
TEST(AudioSystem, SilentBackendForgetsFinishedVoices) {
  double now = 0;
  NullAudioBackend backend([&now] { return now; });
  const ClipPtr shot = SoundBank::builtin().get("click");
  const VoiceId loop = backend.play(SoundBank::builtin().get("whoosh"), 1, true);
  VoiceId last = 0;
  for (int i = 0; i < 7000; ++i) {
    last = backend.play(shot, 1, false);
    now += 0.05;  // longer than the click: each shot has ended before the next
  }
  EXPECT_LE(backend.trackedVoices(), 3u);
  EXPECT_TRUE(backend.isPlaying(loop));
  EXPECT_FALSE(backend.isPlaying(last));
  const VoiceId fresh = backend.play(shot, 1, false);
  EXPECT_TRUE(backend.isPlaying(fresh));
}

TEST(AudioSource, PlaysOnlyWhileEnabledOnAnActiveObject) {
  World world;
  AudioSystem& audio = world.audio();
  GameObject* speaker = world.createObject("speaker");
  auto* source = speaker->addComponent<SoundSource>();
  source->setClip("clash");
  auto* ambience = speaker->addComponent<SoundSource>();
  ambience->setClip("whoosh");
  ambience->loop = true;
  ambience->playOnAwake = true;
  world.flushSpawns();
  EXPECT_EQ(audio.playCount("whoosh"), 1);
  EXPECT_TRUE(ambience->isPlaying());

  source->play();
  source->playOneShot("hit", 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(audio.playCount("clash"), 1);
  EXPECT_EQ(audio.playCount("hit"), 1);
  source->stop();
  EXPECT_FALSE(source->isPlaying());

  source->setEnabled(false);
  source->play();
  source->playOneShot("hit");
  EXPECT_FALSE(source->isPlaying());
  source->setEnabled(true);
  speaker->setActive(false);
  EXPECT_FALSE(ambience->isPlaying());  // deactivation stops the loop
  source->play();
  EXPECT_EQ(audio.playCount("clash"), 1);
  EXPECT_EQ(audio.playCount("hit"), 1);

  speaker->setActive(true);  // becoming enabled again restarts the play-on-awake loop
  EXPECT_EQ(audio.playCount("whoosh"), 2);
  EXPECT_TRUE(ambience->isPlaying());
  world.destroy(speaker);
  world.runFrame(0.5f);  // long enough for every one-shot to end
  EXPECT_EQ(audio.activeVoiceCount(), 0);
}

bool hasAudioDriver(const std::string& name) {
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
    if (name == SDL_GetAudioDriver(i)) return true;
  return false;
}

std::vector<std::int16_t> readSamples(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The 16-bit samples the disk driver wrote while the clips played, all started at once.
std::vector<std::int16_t> recordOnDisk(const std::string& file, bool muted,
                                       const std::vector<std::string>& clips = {"clash"}, bool madeAhead = true) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
  World world;
  AudioSystem& audio = world.audio();
  audio.setMuted(muted);
  if (!audio.openDevice()) {
    ADD_FAILURE() << "the disk driver would not open";
    return {};
  }
  EXPECT_STREQ(audio.backendName(), "sdl-mixer");
  // Made ahead, as they are by the time blows land in a game, so that they start together.
  if (madeAhead)
    for (const std::string& name : clips) audio.clip(name)->data();
  std::vector<VoiceId> voices;
  for (const std::string& name : clips) voices.push_back(audio.playOneShot(name));
  for (VoiceId voice : voices) EXPECT_NE(voice, 0u);
  // The disk driver runs in real time.
  for (int waited = 0; audio.activeVoiceCount() > 0 && waited < 3000; waited += 10) SDL_Delay(10);
  EXPECT_EQ(audio.activeVoiceCount(), 0);
  SDL_Delay(60);
  audio.closeDevice();
  return readSamples(file);
}

int peakOf(const std::vector<std::int16_t>& samples) {
  int p = 0;
  for (std::int16_t s : samples) p = std::max(p, std::abs(int(s)));
  return p;
}

TEST(AudioSystem, DeviceReallyPlaysThroughTheMixer) {
  if (!hasAudioDriver("disk")) GTEST_SKIP() << "SDL was built without the disk audio driver";
  // Named per process: test runs from other checkouts share the temporary directory.
  const std::string file = ::testing::TempDir() + "audio-test-mix-" + std::to_string(getpid()) + ".raw";
  std::vector<std::int16_t> heard = recordOnDisk(file, false);
  // The whole clip went out (stereo frames), at the clip's own level.
  EXPECT_GE(heard.size(), 2 * SoundBank::builtin().get("clash")->frameCount());
  EXPECT_NEAR(peakOf(heard) / 32767.0, synth::peak(SoundBank::builtin().get("clash")->data()), 0.02);
  std::vector<std::int16_t> muted = recordOnDisk(file, true);
  EXPECT_FALSE(muted.empty());
  EXPECT_EQ(peakOf(muted), 0);
  // Blows landing together are held under full scale on the device too.
  std::vector<std::int16_t> stacked = recordOnDisk(file, false, {"hit", "hit2", "hit3", "powerhit", "clash"});
  EXPECT_GT(peakOf(stacked), 0.9 * 32767);
  EXPECT_LE(peakOf(stacked), std::lround(VoiceMixer::kCeiling * 32767));
  // A clip nobody has made yet is made off the calling thread and still heard whole.
  std::atomic<bool> madeHere{false};
  const std::thread::id caller = std::this_thread::get_id();
  SoundBank::builtin().add(AudioClip::lazy("test-unmade", 8820, [&madeHere, caller] {
    madeHere = std::this_thread::get_id() == caller;
    return std::vector<float>(8820, 0.5f);
  }));
  std::vector<std::int16_t> late = recordOnDisk(file, false, {"test-unmade"}, false);
  EXPECT_FALSE(madeHere);
  EXPECT_GE(late.size(), 2u * 8820);
  EXPECT_EQ(static_cast<std::size_t>(std::count(late.begin(), late.end(), std::int16_t(std::lround(0.5 * 32767)))),
            2u * 8820);
  std::remove(file.c_str());
}

TEST(AudioSystem, DeviceOpensWhileItsLibrariesAreStillLoadingElsewhere) {
  if (!hasAudioDriver("disk")) GTEST_SKIP() << "SDL was built without the disk audio driver";
  const std::string file = ::testing::TempDir() + "audio-test-preload-" + std::to_string(getpid()) + ".raw";
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
  // As a window run does: the load starts on another thread, the device opens meanwhile
  // (waiting for the load if it is not done) and a second load costs nothing.
  std::thread loading(&AudioSystem::preloadDevice);
  World world;
  EXPECT_TRUE(world.audio().openDevice());
  loading.join();
  AudioSystem::preloadDevice();
  EXPECT_STREQ(world.audio().backendName(), "sdl-mixer");
  world.audio().closeDevice();
  std::remove(file.c_str());
}

// Looping music with a MIDI version, played on the disk device for half a second; its
// synthesised samples are a flat 0.25, so any stretch of exactly that is the fallback.
struct MusicHeard {
  std::vector<std::int16_t> samples;
  std::vector<std::string> log;
};
MusicHeard playMidiMusicOnDisk(const std::string& file) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv out("SDL_DISKAUDIOFILE", file.c_str());
  MidiSong song;
  song.bpm = 120;
  song.lengthBeats = 4;
  song.parts.push_back({0, 0, 127, {{0, 4, 60, 127}, {0, 4, 64, 127}, {0, 4, 67, 127}}});
  AudioClip tune;
  tune.name = "test-midi-tune";
  tune.music = true;
  tune.samples.assign(AudioClip::kSampleRate, 0.25f);
  tune.midi = std::make_shared<const std::vector<std::uint8_t>>(song.toMidiFile());
  auto clip = std::make_shared<const AudioClip>(std::move(tune));
  MusicHeard heard;
  {
    LogCapture log;
    World world;
    if (!world.audio().openDevice()) {
      ADD_FAILURE() << "the disk driver would not open";
      return heard;
    }
    VoiceId voice = world.audio().play(clip, 1, true);
    EXPECT_NE(voice, 0u);
    // The MIDI file loads on a thread of its own (a few hundred milliseconds, longer on a
    // loaded machine): wait until something is heard, then half a second more of it.
    for (int waited = 0; waited < 100 && peakOf(readSamples(file)) <= 0.05 * 32767; ++waited) SDL_Delay(100);
    SDL_Delay(500);
    EXPECT_TRUE(world.audio().isPlaying(voice));
    world.audio().stop(voice);
    EXPECT_FALSE(world.audio().isPlaying(voice));
    world.audio().closeDevice();
    heard.log = log.lines();
  }
  heard.samples = readSamples(file);
  std::remove(file.c_str());
  return heard;
}

long countOf(const std::vector<std::int16_t>& s, int value) { return std::count(s.begin(), s.end(), std::int16_t(value)); }

TEST(AudioSystem, MidiMusicPlaysWithTheSoundfontsInstruments) {
  if (!hasAudioDriver("disk")) GTEST_SKIP() << "SDL was built without the disk audio driver";
  if (!std::ifstream("/usr/share/sounds/sf2/TimGM6mb.sf2")) GTEST_SKIP() << "no General MIDI soundfont installed";
  ScopedEnv fonts("SDL_SOUNDFONTS", "/usr/share/sounds/sf2/TimGM6mb.sf2");
  MusicHeard heard = playMidiMusicOnDisk(::testing::TempDir() + "audio-test-midi-" + std::to_string(getpid()) + ".raw");
  ASSERT_FALSE(heard.samples.empty());
  EXPECT_GT(peakOf(heard.samples), 0.05 * 32767) << "the chord is heard";
  EXPECT_LT(countOf(heard.samples, std::lround(0.25 * 32767)), 200) << "not the synthesised loop";
}

TEST(AudioSystem, MidiMusicFallsBackToItsSynthesisedLoopWithOneLineWhenThereIsNoSoundfont) {
  if (!hasAudioDriver("disk")) GTEST_SKIP() << "SDL was built without the disk audio driver";
  ScopedEnv fonts("SDL_SOUNDFONTS", "/nonexistent-dir/none.sf2");
  MusicHeard heard = playMidiMusicOnDisk(::testing::TempDir() + "audio-test-nomidi-" + std::to_string(getpid()) + ".raw");
  EXPECT_GT(countOf(heard.samples, std::lround(0.25 * 32767)), 2 * 44100 / 4) << "the synthesised loop plays";
  int lines = 0;
  for (const std::string& line : heard.log) lines += line.find("MIDI music unavailable") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST(AudioSystem, MissingDeviceLogsOneLineAndCarriesOnSilently) {
  struct Case {
    const char* driver;
    const char* diskFile;
  };
  // An unknown driver fails to start; a disk device with nowhere to write fails to open.
  for (Case c : {Case{"no-such-driver", ""}, Case{"disk", "/nonexistent-dir/sound.raw"}}) {
    if (std::string(c.driver) == "disk" && !hasAudioDriver("disk")) continue;
    SCOPED_TRACE(c.driver);
    ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
    ScopedEnv out("SDL_DISKAUDIOFILE", c.diskFile);
    World world;
    LogCapture log;
    EXPECT_FALSE(world.audio().openDevice());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(world.audio().deviceOpen());
    EXPECT_STREQ(world.audio().backendName(), "null");
    world.audio().playOneShot("go");
    world.runFrame(0.02f);
    EXPECT_EQ(world.audio().playCount("go"), 1);
  }
}
}  // namespace
