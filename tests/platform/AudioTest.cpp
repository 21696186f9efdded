/*
 * Checks the audio code from single clips up to the installed system, using assertions on what
 * reaches a back end rather than on sound. The AudioTest cases play through AudioSource
 * components, and the null back end's record of plays, volumes and live voices tells what happened
 * as scene time is stepped. Other tests build clips and WAV files in memory and run them through
 * the library, or call the synthesiser twice and compare. The SDL back end is opened on drivers
 * that need no sound card. The last test swaps in a recording back end to see which samples are
 * handed over when sounds are made on a worker.
 */
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundSynth.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "support/SceneFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using engine::AudioClip;
using engine::AudioGroup;
using engine::AudioSource;
using engine::AudioSystem;
using engine::NullAudioBackend;

// Mono clip at 8000 Hz, so the length in seconds fixes the frame count: 0.5 s gives 4000 samples.
// The name is what the null back end's play counts are looked up by.
std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(static_cast<double>(i) * 0.3));
  return std::make_shared<const AudioClip>(name, 8000, 1, std::move(samples));
}

// A 16-bit PCM WAV file as a recorder would write it.
std::string Wav(int rate, int channels, const std::vector<std::int16_t>& samples) {
  std::string out;
  // Shifting byte by byte writes little-endian, as WAV requires, whatever the host's byte order:
  // 8000 (0x1F40) becomes 40 1F 00 00.
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto put16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  // The samples are interleaved, so their number already covers all the channels and must not be
  // multiplied by the channel count again.
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out += "RIFF";
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 for the format chunk with
  // its header, 8 for the data header, then the samples. 8000 mono samples give 36 + 16000 =
  // 16036.
  put32(36 + bytes);
  out += "WAVEfmt ";
  // Length of the format chunk's body: the fields from here to the bit depth must add up to 16
  // bytes. The format code 1 that comes first means uncompressed PCM.
  put32(16);
  put16(1);
  put16(static_cast<std::uint16_t>(channels));
  put32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame. Stereo at 11025 Hz gives 11025 * 2 * 2 = 44100 and 4.
  put32(static_cast<std::uint32_t>(rate * channels * 2));
  put16(static_cast<std::uint16_t>(channels * 2));
  put16(16);
  out += "data";
  put32(bytes);
  for (const std::int16_t s : samples)
    put16(static_cast<std::uint16_t>(s));
  return out;
}

class AudioTest : public testing_support::SceneFixture {
 protected:
  // The fixture base is constructed before this initialiser runs, so the scene is already there to
  // take the system.
  AudioTest()
      : system_(GetScene().AddSystem<AudioSystem>(GetScene().GetClock(),
                                                  std::make_unique<NullAudioBackend>())) {}

  // The cast holds because the constructor installed a NullAudioBackend and no test in this
  // fixture replaces it.
  NullAudioBackend& Null() { return static_cast<NullAudioBackend&>(system_.Backend()); }
  // Each call makes a new object, so two calls give independent sources even though the objects
  // share a name.
  AudioSource& Source(AudioGroup group = AudioGroup::Effects) {
    auto& source = Create("source").AddComponent<AudioSource>();
    source.SetGroup(group);
    return source;
  }

  AudioSystem& system_;
};

TEST_F(AudioTest, OneShotsOverlapAndAreCountedWithTheirVolumeScale) {
  auto& source = Source();
  source.SetVolume(0.8f);
  const auto bounce = Tone("Bounce", 0.5f);
  source.PlayOneShot(bounce);
  source.PlayOneShot(bounce, 0.5f);
  // The source's volume and the one-shot's scale multiply: 0.8 * 0.5 gives 0.4 for the play
  // before, while 0.8 * 2.0 = 1.6 here is clamped to 1.
  source.PlayOneShot(Tone("Goal", 0.5f), 2.0f);
  EXPECT_EQ(Null().PlayCount("Bounce"), 2);
  EXPECT_EQ(Null().PlayCount("Goal"), 1);
  EXPECT_EQ(Null().PlayingCount(), 3u) << "one-shots overlap";
  // Fatal on a wrong count, since the lines below index the three plays.
  ASSERT_EQ(Null().Plays().size(), 3u);
  EXPECT_FLOAT_EQ(Null().Plays()[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(Null().Plays()[1].volume, 0.4f);
  EXPECT_FLOAT_EQ(Null().Plays()[2].volume, 1.0f) << "never louder than full";
  EXPECT_TRUE(source.IsPlaying());

  // Runs 0.1 s past the 0.5 s clips, so all three voices have ended by themselves without a Stop.
  Simulate(0.6);
  EXPECT_FALSE(source.IsPlaying()) << "each ends after its clip's length";
  EXPECT_EQ(Null().PlayingCount(), 0u);
}

TEST_F(AudioTest, MuteSilencesWithoutStoppingAndVolumeFollowsTheSource) {
  auto& music = Source(AudioGroup::Music);
  music.SetClip(Tone("Music", 1.0f));
  music.SetLoop(true);
  music.SetVolume(0.5f);
  music.Play();
  // Takes the loudest of ids 1 to 9, which is the music's own volume as long as no other voice is
  // alive. Id 0 is left out because a failed Play returns it.
  const auto voice = [&] {
    // The source's single looping voice, whichever id it got.
    float v = -1;
    for (engine::VoiceId id = 1; id < 10; ++id)
      v = std::max(v, Null().VolumeOf(id));
    return v;
  };
  EXPECT_FLOAT_EQ(voice(), 0.5f);
  music.SetMute(true);
  EXPECT_FLOAT_EQ(voice(), 0.0f);
  EXPECT_TRUE(music.IsPlaying()) << "muted, still playing";
  music.SetMute(false);
  music.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(voice(), 0.25f);

  // Group and source volumes multiply: 0.25 * 0.5 = 0.125. Muting the group keeps that product,
  // which is back once the mute is lifted.
  system_.SetGroupVolume(AudioGroup::Music, 0.5f);
  EXPECT_FLOAT_EQ(voice(), 0.125f);
  system_.SetGroupMuted(AudioGroup::Music, true);
  EXPECT_FLOAT_EQ(voice(), 0.0f);
  system_.SetGroupMuted(AudioGroup::Effects, false);
  EXPECT_FLOAT_EQ(voice(), 0.0f) << "the other group's switch leaves music alone";
  system_.SetGroupMuted(AudioGroup::Music, false);
  EXPECT_FLOAT_EQ(voice(), 0.125f);

  // Three times the clip's length. The play count staying at 1 shows that looping happens inside
  // the one voice rather than by playing the clip again.
  Simulate(3.0);
  EXPECT_TRUE(music.IsPlaying()) << "a loop plays on past its length";
  EXPECT_EQ(Null().PlayCount("Music"), 1);
  music.Play();
  EXPECT_EQ(Null().PlayingCount(), 1u) << "playing again restarts, it does not add";
}

TEST_F(AudioTest, MutedAndSilencedGroupsStillReportTheirPlays) {
  auto& effects = Source();
  system_.SetGroupMuted(AudioGroup::Effects, true);
  effects.PlayOneShot(Tone("Throw", 0.2f));
  // The source is muted before the group is unmuted, so the first play is silent through its group
  // and the second through its source alone. Both must still be recorded, at volume 0.
  effects.SetMute(true);
  system_.SetGroupMuted(AudioGroup::Effects, false);
  effects.PlayOneShot(Tone("Throw", 0.2f));
  ASSERT_EQ(Null().PlayCount("Throw"), 2);
  EXPECT_EQ(Null().Plays()[0].volume, 0.0f);
  EXPECT_EQ(Null().Plays()[1].volume, 0.0f);
}

TEST_F(AudioTest, DisablingOrDestroyingASourceStopsItsSounds) {
  auto& a = Source();
  auto& b = Source();
  a.SetClip(Tone("Music", 1.0f));
  a.SetLoop(true);
  a.Play();
  a.PlayOneShot(Tone("Jump", 1.0f));
  b.PlayOneShot(Tone("Jump", 1.0f));
  // The loop and the one-shot of a, plus the one-shot of b. Disabling a must end both of its
  // voices and leave b's running.
  EXPECT_EQ(Null().PlayingCount(), 3u);
  a.SetEnabled(false);
  EXPECT_EQ(Null().PlayingCount(), 1u);
  a.Play();
  EXPECT_EQ(Null().PlayingCount(), 1u) << "a disabled source plays nothing";
  GetScene().Destroy(b.Object());
  // The count is read only after a step, which gives the scene a frame to carry out the
  // destruction.
  Step();
  EXPECT_EQ(Null().PlayingCount(), 0u);
}

TEST_F(AudioTest, PlayOnStartAndPlayingWithoutAClip) {
  auto& source = Source();
  source.SetClip(Tone("Music", 1.0f));
  source.SetPlayOnStart(true);
  // Setting the flag plays nothing by itself; the sound starts with the source, in the first step.
  EXPECT_EQ(Null().PlayCount("Music"), 0);
  Step();
  EXPECT_EQ(Null().PlayCount("Music"), 1);

  // The capture has to exist before the calls whose message it should hold. Play without a clip
  // and a null one-shot must both return without leaving a voice.
  engine::ScopedLogCapture log;
  auto& empty = Source();
  empty.Play();
  empty.PlayOneShot(nullptr);
  EXPECT_FALSE(empty.IsPlaying());
  EXPECT_TRUE(log.Contains("no clip"));
}

TEST(AudioClipTest, LengthFollowsFramesAndRate) {
  // 44101 samples make 22050 whole stereo frames with one sample left over, and 22050 frames at
  // 22050 Hz last exactly one second.
  const AudioClip stereo("s", 22050, 2, std::vector<std::int16_t>(22050 * 2 + 1));
  EXPECT_EQ(stereo.FrameCount(), 22050u) << "a torn last frame is dropped";
  EXPECT_FLOAT_EQ(stereo.Length(), 1.0f);
  engine::ScopedLogCapture log;
  // A rate of 0 and 5 channels are not accepted: the clip is still constructed, but has no frames
  // despite its 100 samples, and a message is logged.
  const AudioClip bad("b", 0, 5, std::vector<std::int16_t>(100));
  EXPECT_EQ(bad.FrameCount(), 0u);
  EXPECT_TRUE(log.Contains("silent"));
}

TEST(AudioClipTest, WavFilesInTheAssetsReplaceTheSynthesisedSounds) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets.Path() / "Audio");
  // 11025 stereo frames, one second at 11025 Hz.
  std::vector<std::int16_t> samples(11025 * 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(i % 200);
  // Each stream is a temporary that closes at the end of its statement, so the files are complete
  // on disk before LoadWavs reads them.
  std::ofstream(assets.Path() / "Audio" / "Goal.wav", std::ios::binary) << Wav(11025, 2, samples);
  std::ofstream(assets.Path() / "Audio" / "Broken.wav", std::ios::binary) << "RIFF nonsense";
  std::ofstream(assets.Path() / "Audio" / "notes.txt") << "not a sound";

  engine::SoundLibrary library;
  // The synthesised sounds go in first, so that loading Goal.wav has an entry of the same name to
  // replace.
  for (auto& clip : engine::SynthesiseGameSounds())
    library.Add(clip);
  // Read before loading, because afterwards Find returns the clip from the file.
  const float synthesised = library.Find("Goal")->Length();
  engine::ScopedLogCapture log;
  // Only Goal.wav counts. The broken file is named in the log and skipped without ending the load,
  // and the text file adds nothing to the count.
  EXPECT_EQ(library.LoadWavs(engine::Resources(assets.Path())), 1);
  EXPECT_TRUE(log.Contains("Broken"));
  const auto goal = library.Find("Goal");
  ASSERT_TRUE(goal);
  EXPECT_NE(goal->Length(), synthesised);
  EXPECT_EQ(goal->Channels(), 2);
  EXPECT_EQ(goal->SampleRate(), 11025);
  EXPECT_FLOAT_EQ(goal->Length(), 1.0f);
  EXPECT_EQ(goal->Samples(), samples);
  EXPECT_FALSE(library.Find("Nothing"));
  EXPECT_TRUE(log.Contains("Nothing"));
}

TEST(SoundSynthTest, EverySoundIsThereSoftAndTheSameEachRun) {
  const auto sounds = engine::SynthesiseGameSounds();
  const auto again = engine::SynthesiseGameSounds();
  struct Case {
    std::string name;
    float shortest;
    float longest;
  };
  // Matched to the synthesised sounds by index, so the order is part of what is tested. The worker
  // test further down relies on it too, taking entry 3 as Goal.
  const std::vector<Case> cases = {
      {"Throw", 0.1f, 0.4f}, {"Bounce", 0.1f, 0.5f}, {"Jump", 0.1f, 0.5f},  {"Goal", 0.3f, 1.0f},
      {"Win", 0.8f, 2.5f},   {"Lose", 0.8f, 2.5f},   {"Music", 6.0f, 20.0f}};
  ASSERT_EQ(sounds.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const AudioClip& clip = *sounds[i];
    EXPECT_EQ(clip.Name(), cases[i].name);
    EXPECT_GE(clip.Length(), cases[i].shortest) << clip.Name();
    EXPECT_LE(clip.Length(), cases[i].longest) << clip.Name();
    int peak = 0;
    for (const std::int16_t s : clip.Samples())
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << clip.Name() << " is audible";
    // Half of the 16-bit maximum is about 16384; the limit leaves a little room above it.
    EXPECT_LE(peak, 16500) << clip.Name() << " is soft: half of full scale at most";
    EXPECT_EQ(clip.Samples(), again[i]->Samples()) << clip.Name();
    // Music is left out because it loops: what matters there is the step from its last sample to
    // its first, checked after the loop.
    if (clip.Name() != "Music") {
      EXPECT_LT(std::abs(clip.Samples().front()) + std::abs(clip.Samples().back()), 200)
          << clip.Name() << " starts and ends without a click";
    }
  }
  const auto& music = sounds.back()->Samples();
  EXPECT_LT(std::abs(music.front() - music.back()), 600) << "the loop joins smoothly";
}

// A headless run gets the same sounds, as long as before, without their samples: what waits for a
// sound to end waits as long, and the null back end still plays and ends them.
TEST(SoundSynthTest, LengthsOnlyMatchTheSynthesisedSounds) {
  const auto sounds = engine::SynthesiseGameSounds();
  const auto silent = engine::SynthesiseGameSounds(engine::Synthesis::LengthsOnly);
  ASSERT_EQ(silent.size(), sounds.size());
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    // A fresh back end for each sound, so no time or voice carries over from the one before.
    NullAudioBackend backend;
    EXPECT_EQ(silent[i]->Name(), sounds[i]->Name());
    EXPECT_EQ(silent[i]->FrameCount(), sounds[i]->FrameCount()) << sounds[i]->Name();
    EXPECT_EQ(silent[i]->SampleRate(), sounds[i]->SampleRate());
    EXPECT_TRUE(silent[i]->Samples().empty()) << sounds[i]->Name();
    const engine::VoiceId voice = backend.Play(silent[i], 1.0f, false);
    // The clip has no samples yet must get a voice, so the null back end has to go by the frame
    // count.
    ASSERT_NE(voice, 0u) << sounds[i]->Name();
    // Halfway through the voice must still be alive; the next update goes past the end, with a
    // millisecond to spare for rounding.
    backend.Update(static_cast<double>(sounds[i]->Length()) * 0.5);
    EXPECT_TRUE(backend.IsPlaying(voice)) << sounds[i]->Name();
    backend.Update(static_cast<double>(sounds[i]->Length()) + 1e-3);
    EXPECT_FALSE(backend.IsPlaying(voice)) << sounds[i]->Name();
  }
}

TEST(SdlAudioBackendTest, PlaysAndStopsOnTheDummyDriver) {
  // Must be set before Open, which is when the driver is chosen.
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto backend = engine::SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  const auto clip = Tone("tone", 2.0f);
  const engine::VoiceId a = backend->Play(clip, 0.5f, false);
  const engine::VoiceId b = backend->Play(clip, 0.5f, true);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
  backend->SetVolume(a, 0.1f);
  backend->Stop(a);
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_TRUE(backend->IsPlaying(b));
  // The device's own format plays the clip's samples as they are; another one converted.
  const auto native = std::make_shared<const AudioClip>(
      "native", 44100, 1, std::vector<std::int16_t>(44100, std::int16_t{1000}));
  // 44100 interleaved samples are 22050 stereo frames. This clip differs from the mono one in both
  // rate and channel count.
  const auto stereo = std::make_shared<const AudioClip>(
      "stereo", 22050, 2, std::vector<std::int16_t>(44100, std::int16_t{1000}));
  for (const auto& other : {native, stereo}) {
    const engine::VoiceId voice = backend->Play(other, 1.0f, false);
    ASSERT_NE(voice, 0u) << other->Name();
    EXPECT_TRUE(backend->IsPlaying(voice)) << other->Name();
    backend->Stop(voice);
  }
  // A clip without samples gets no voice, only the id 0 that signals failure.
  EXPECT_EQ(backend->Play(
                std::make_shared<const AudioClip>("empty", 8000, 1, std::vector<std::int16_t>{}),
                1.0f, false),
            0u);
  // The first back end is closed before the second Open, so this tests a reopening and not two
  // devices at once.
  backend.reset();
  EXPECT_TRUE(engine::SdlAudioBackend::Open()) << "opens again once closed";
}

TEST(SdlAudioBackendTest, FallsBackToTheDummyDriverWhenTheDeviceWillNotOpen) {
  testing_support::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-device");
  engine::ScopedLogCapture log;
  auto backend = engine::SdlAudioBackend::Open();
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->Name(), "dummy");
  EXPECT_TRUE(log.Contains("using the dummy driver"));
  // The fallback must be usable, not merely open: a play on it still gets a real voice id.
  EXPECT_NE(backend->Play(Tone("tone", 0.5f), 1.0f, false), 0u);
}

using AudioInstallTest = testing_support::SceneFixture;

TEST_F(AudioInstallTest, HeadlessInstallUsesTheNullBackEndWithEverySound) {
  engine::Scene& scene = GetScene();
  AudioSystem& audio = AudioSystem::Install(scene, true);
  EXPECT_EQ(audio.Backend().Name(), "null");
  EXPECT_EQ(AudioSystem::Of(scene), &audio);
  for (const char* name : {"Throw", "Bounce", "Jump", "Goal", "Win", "Lose", "Music"})
    EXPECT_TRUE(audio.Library().Contains(name)) << name;
}

// Keeps every clip it is given, to see what reaches the device.
class RecordingBackend final : public engine::AudioBackend {
 public:
  std::string_view Name() const override { return "recording"; }
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override { prepared.push_back(clip); }
  engine::VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float /*volume*/,
                       bool /*loop*/) override {
    played.push_back(clip);
    // The size after the push gives ids 1, 2 and so on, never the 0 that means a failed play.
    return played.size();
  }
  void Stop(engine::VoiceId /*voice*/) override {}
  void SetVolume(engine::VoiceId /*voice*/, float /*volume*/) override {}
  bool IsPlaying(engine::VoiceId /*voice*/) const override { return false; }

  // Shared ownership keeps each clip alive for inspection even after the library has replaced it.
  std::vector<std::shared_ptr<const AudioClip>> prepared;
  std::vector<std::shared_ptr<const AudioClip>> played;
};

// Where something is heard the sounds are made on a worker: stand-ins of the same lengths until a
// sound is played, which then plays its synthesised samples; a WAV file still replaces its sound.
TEST(AudioWorkerTest, ASoundPlayedBeforeItsSamplesAreMadePlaysThemWhenMade) {
  testing_support::TempDir assets;
  std::filesystem::create_directories(assets.Path() / "Audio");
  const std::vector<std::int16_t> wav(8000, 1000);
  std::ofstream(assets.Path() / "Audio" / "Win.wav", std::ios::binary) << Wav(8000, 1, wav);
  engine::SceneConfig config;
  config.assetsRoot = assets.Path();
  engine::Scene scene(std::move(config));
  auto owned = std::make_unique<RecordingBackend>();
  // Taken before ownership moves into Install; the reference is good for as long as the installed
  // system keeps the back end.
  RecordingBackend& device = *owned;
  AudioSystem& audio = AudioSystem::Install(scene, std::move(owned));

  const auto made = engine::SynthesiseGameSounds();
  const auto goal = audio.Library().Find("Goal");
  ASSERT_TRUE(goal);
  EXPECT_EQ(goal->FrameCount(), made[3]->FrameCount());
  ASSERT_EQ(device.prepared.size(), 1u) << "only the WAV file's sound is ready at once";
  EXPECT_EQ(device.prepared[0]->Samples(), wav);

  // This passes the clip found earlier, before its samples were known to be made, yet the device
  // must receive the full synthesised samples.
  ASSERT_NE(audio.Play(goal, AudioGroup::Effects, 1.0f, false), 0u);
  ASSERT_EQ(device.played.size(), 1u);
  EXPECT_EQ(device.played[0]->Name(), "Goal");
  EXPECT_EQ(device.played[0]->Samples(), made[3]->Samples());
  EXPECT_EQ(audio.Library().Find("Goal")->Samples(), made[3]->Samples());
  EXPECT_EQ(audio.Library().Find("Win")->Samples(), wav);
  // Seven in all: six synthesised sounds and the WAV file's Win. The synthesised Win must neither
  // reach the device nor overwrite the file's clip in the library.
  EXPECT_EQ(device.prepared.size(), made.size()) << "each synthesised sound but Win, and Win";
  for (const auto& clip : device.prepared)
    EXPECT_FALSE(clip->Samples().empty()) << clip->Name();
}

}  // namespace
