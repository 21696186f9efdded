/*
 * Exercises the audio manager's throttling, muting, stored switches and playlists, then the clip
 * pack on its own. Sounds go to a null backend that records each play, so tests assert on clip
 * names, volumes and counts instead of hearing anything. Two intervals matter throughout: one
 * between any two sounds and one between plays of the same clip. A test sets them through the
 * Manager helper, then advances time with Step or Simulate.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/AudioManager.h"
#include "feedback/AudioPack.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "support/SceneFixture.h"

namespace {

using Type = AudioManager::AudioType;

// Makes a mono clip at 8000 samples a second with a constant level, so the default 0.1 s gives 800
// samples. The length matters to the playlist test, which waits for clips to end.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds = 0.1f) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000), 1000);
  return std::make_shared<const engine::AudioClip>(name, 8000, 1, std::move(samples));
}

class AudioManagerTest : public testing_support::SceneFixture {
 protected:
  // With both gaps at their default of 0, neither throttle gets in the way of tests about other
  // things. The audio system is added only when the scene has none, which is the case after
  // Restart.
  AudioManager& Manager(float allGap = 0.0f, float oneGap = 0.0f) {
    engine::Scene& scene = GetScene();
    if (!engine::AudioSystem::Of(scene))
      scene.AddSystem<engine::AudioSystem>(scene.GetClock(),
                                           std::make_unique<engine::NullAudioBackend>());
    auto& manager = Create("Audio").AddComponent<AudioManager>();
    manager.SetAllAudioMinTimeBetweenPlayback(allGap);
    manager.SetOneAudioMinTimeBetweenPlayback(oneGap);
    return manager;
  }
  // Call Manager first: it installs the audio system, and the cast is valid only because the
  // backend it passes is the null one.
  engine::NullAudioBackend& Played() {
    return static_cast<engine::NullAudioBackend&>(engine::AudioSystem::Of(GetScene())->Backend());
  }
  engine::SettingsStore& Settings() { return GetScene().Settings(); }
};

TEST_F(AudioManagerTest, TheGapBetweenAnyTwoSoundsDropsTheSecondOnlyInsideIt) {
  struct Case {
    int framesApart;
    int expectedPlays;
  };
  for (const Case c : {Case{3, 1}, Case{9, 2}}) {  // 0.05 s and 0.15 s apart, gap 0.1 s
    SCOPED_TRACE(c.framesApart);
    Restart();
    auto& audio = Manager(0.1f, 0.0f);
    Step(12);  // past the gap that counts from the start
    audio.PlayOneShotSFX(Clip("a"));
    Step(c.framesApart);
    audio.PlayOneShotSFX(Clip("b"));
    EXPECT_EQ(Played().Plays().size(), static_cast<std::size_t>(c.expectedPlays));
  }
}

TEST_F(AudioManagerTest, TheGapCountsFromTheStartOfTheRun) {
  auto& audio = Manager(0.1f, 0.0f);
  // Two frames are about 0.03 s, well inside the 0.1 s gap, so even the first sound of a run is
  // dropped.
  Step(2);
  audio.PlayOneShotSFX(Clip("early"));
  EXPECT_TRUE(Played().Plays().empty());
}

TEST_F(AudioManagerTest, TheSameClipWaitsForItsOwnIntervalOtherClipsDoNot) {
  auto& audio = Manager(0.0f, 0.5f);
  const auto jump = Clip("jump");
  // The clip's own interval does not count from the start of the run as the shared gap does, so
  // this first request plays at once.
  audio.PlayOneShotSFX(jump);
  Simulate(0.3);
  audio.PlayOneShotSFX(jump);
  audio.PlayOneShotSFX(Clip("throw"));
  EXPECT_EQ(Played().PlayCount("jump"), 1);
  EXPECT_EQ(Played().PlayCount("throw"), 1);
  Simulate(0.3);  // 0.6 s after the first
  // The request dropped at 0.3 s did not restart the interval. Had it done so, only 0.3 s of the
  // 0.5 s would have passed here and this one would be dropped too.
  audio.PlayOneShotSFX(jump);
  EXPECT_EQ(Played().PlayCount("jump"), 2);
}

TEST_F(AudioManagerTest, ThrottlesRunOnRealTimeWhileTheGameIsFrozen) {
  auto& audio = Manager(0.0f, 0.5f);
  const auto jump = Clip("jump");
  audio.PlayOneShotSFX(jump);
  GetScene().GetClock().SetTimeScale(0.0f);
  // Game time stands still at scale 0, so the 0.6 s that outlasts the 0.5 s interval can only be
  // real time.
  Simulate(0.6);
  audio.PlayOneShotSFX(jump);
  EXPECT_EQ(Played().PlayCount("jump"), 2);
}

TEST_F(AudioManagerTest, OneShotsGoToTheTypesSourceAtTheirScale) {
  auto& audio = Manager();
  audio.PlayOneShot(Clip("bounce"), Type::SFX, 0.25f);
  audio.PlayOneShotMusic(Clip("sting"));
  ASSERT_EQ(Played().Plays().size(), 2u);
  EXPECT_FLOAT_EQ(Played().Plays()[0].volume, 0.25f);
  EXPECT_TRUE(audio.SFXAudioSource()->IsPlaying());
  EXPECT_EQ(audio.MusicAudioSource()->Group(), engine::AudioGroup::Music);
  EXPECT_TRUE(audio.MusicAudioSource()->IsPlaying());
}

TEST_F(AudioManagerTest, AMutedSourcePlaysSilentlyAndStillThrottles) {
  auto& audio = Manager(0.0f, 0.5f);
  audio.MuteSFX();
  const auto jump = Clip("jump");
  audio.PlayOneShotSFX(jump);
  audio.UnMuteSFX();
  // Dropped although the sound is on again, because the silent play already started the clip's
  // interval. The one recorded play keeps the volume of 0 it had when it began.
  audio.PlayOneShotSFX(jump);
  ASSERT_EQ(Played().Plays().size(), 1u);
  EXPECT_EQ(Played().Plays()[0].volume, 0.0f);
}

TEST_F(AudioManagerTest, AnUnknownTypePlaysNothingButHoldsBackTheNextSound) {
  auto& audio = Manager(0.1f, 0.5f);
  Step(12);
  const auto jump = Clip("jump");
  // A request with an unknown type uses up the shared gap but not the clip's own interval. The
  // next sound in the same frame is therefore dropped, while 12 frames (0.2 s) later the same clip
  // plays, well within its 0.5 s.
  audio.PlayOneShot(jump, static_cast<Type>(5), 1.0f);
  audio.PlayOneShotSFX(Clip("other"));
  EXPECT_TRUE(Played().Plays().empty());
  Step(12);
  audio.PlayOneShotSFX(jump);  // not blocked by the ignored request
  EXPECT_EQ(Played().PlayCount("jump"), 1);
  audio.Mute(static_cast<Type>(5));
  EXPECT_FALSE(audio.MusicMuted());
  EXPECT_FALSE(audio.SFXMuted());
}

TEST_F(AudioManagerTest, AFreshInstallStartsWithSoundOnAndStoresBothSwitches) {
  auto& audio = Manager();
  EXPECT_FALSE(audio.MusicMuted());
  EXPECT_FALSE(audio.SFXMuted());
  // The fallback of -1 tells a stored 0 from a key that was not written.
  EXPECT_EQ(Settings().GetInt("MusicMuted", -1), 0);
  EXPECT_EQ(Settings().GetInt("SFXMuted", -1), 0);
}

TEST_F(AudioManagerTest, ToggleTwiceReturnsAndStoresTheFinalValue) {
  auto& audio = Manager();
  audio.ToggleMute(Type::SFX);
  // The flag, the source and the stored value must agree after each toggle, so all three are read.
  EXPECT_TRUE(audio.SFXMuted());
  EXPECT_TRUE(audio.SFXAudioSource()->Mute());
  EXPECT_EQ(Settings().GetInt("SFXMuted", -1), 1);
  audio.ToggleMute(Type::SFX);
  EXPECT_FALSE(audio.SFXMuted());
  EXPECT_FALSE(audio.SFXAudioSource()->Mute());
  EXPECT_EQ(Settings().GetInt("SFXMuted", -1), 0);
  EXPECT_FALSE(audio.MusicMuted());
}

TEST_F(AudioManagerTest, MuteSwitchesPersistAcrossRuns) {
  Manager().MuteMusic();
  // The settings store outlives the restart, while the scene and its manager are built anew.
  Restart();
  auto& audio = Manager();
  EXPECT_TRUE(audio.MusicMuted());
  EXPECT_TRUE(audio.MusicAudioSource()->Mute());
  EXPECT_FALSE(audio.SFXMuted());
}

TEST_F(AudioManagerTest, AStoredSwitchThatIsNotZeroOrOneReadsAsSoundOn) {
  const auto storeInt = [](engine::SettingsStore& s) { s.SetInt("SFXMuted", 7); };
  const auto storeText = [](engine::SettingsStore& s) { s.SetString("SFXMuted", "1"); };
  // The plus signs turn the lambdas into plain function pointers of one type, without which the
  // list could not hold both. The second case stores the text "1", which is refused because it
  // isn't an integer, even though it looks like a valid value.
  for (const auto& store : {+storeInt, +storeText}) {
    Restart();
    store(Settings());
    // Capturing has to begin before the manager is made, or the message about the stored value
    // would be missed. The bad value is also replaced by 0 in the store.
    engine::ScopedLogCapture log;
    auto& audio = Manager();
    EXPECT_FALSE(audio.SFXMuted());
    EXPECT_TRUE(log.Contains("SFXMuted"));
    EXPECT_EQ(Settings().GetInt("SFXMuted", -1), 0);
  }
}

TEST_F(AudioManagerTest, AnAuthoredSourceTakesOnTheCurrentSwitch) {
  auto& audio = Manager();
  audio.MuteMusic();
  auto& authored = Create("Music").AddComponent<engine::AudioSource>();
  // The authored source was unmuted until now. It takes over the manager's switch, and later music
  // one-shots go to it.
  audio.SetMusicAudioSource(authored);
  EXPECT_TRUE(authored.Mute());
  audio.PlayOneShotMusic(Clip("theme"));
  ASSERT_EQ(Played().Plays().size(), 1u);
  EXPECT_TRUE(authored.IsPlaying());
}

TEST_F(AudioManagerTest, RefusesBadIntervalsAndMissingClips) {
  auto& audio = Manager(0.2f, 0.3f);
  // A negative or not-a-number interval leaves the previous one in force.
  audio.SetAllAudioMinTimeBetweenPlayback(-1.0f);
  audio.SetOneAudioMinTimeBetweenPlayback(std::nanf(""));
  EXPECT_FLOAT_EQ(audio.AllAudioMinTimeBetweenPlayback(), 0.2f);
  EXPECT_FLOAT_EQ(audio.OneAudioMinTimeBetweenPlayback(), 0.3f);
  Step(20);
  audio.PlayOneShotSFX(nullptr);
  // It plays in the same frame as the null request, so a missing clip does not use up the shared
  // gap, unlike an unknown type.
  audio.PlayOneShotSFX(Clip("after"));  // the empty request did not count
  EXPECT_EQ(Played().PlayCount("after"), 1);
}

TEST_F(AudioManagerTest, APlaylistStepsThroughThePackUntilTheManagerGoes) {
  auto& audio = Manager();
  auto pack = std::make_shared<AudioPack>(
      std::vector{Clip("one", 0.5f), Clip("two", 0.5f), Clip("three", 0.5f)});
  audio.PlayAudioPack(pack, Type::Music);
  // With 0.5 s of clip and 1 s of silence a step takes 1.5 s: "two" plays at once and "three" at
  // 1.5 s, just before this stops at 1.55 s.
  Simulate(1.55);  // each clip and one second of silence
  audio.PlayAudioPack(nullptr, Type::Music);
  ASSERT_EQ(Played().Plays().size(), 2u);
  EXPECT_EQ(Played().Plays()[0].clip, "two");  // it steps on before it plays
  EXPECT_EQ(Played().Plays()[1].clip, "three");
  GetScene().Destroy(audio.Object());
  Step();
  // Five seconds would hold several more steps, so an unchanged count shows that the playlist
  // ended with the manager.
  Simulate(5.0);
  EXPECT_EQ(Played().Plays().size(), 2u);
}

class AudioPackTest : public testing_support::SceneFixture {
 protected:
  AudioPackTest() : pack({Clip("0"), Clip("1"), Clip("2")}) {}
  std::vector<std::string> Take(int count, bool forward, bool loop) {
    std::vector<std::string> names;
    // Reads the name straight from the returned clip, so the pack must not be empty.
    for (int i = 0; i < count; ++i)
      names.push_back((forward ? pack.Next(loop) : pack.Previous(loop))->Name());
    return names;
  }
  AudioPack pack;
};

TEST_F(AudioPackTest, StepsWrapOrStopAtTheEnds) {
  using Names = std::vector<std::string>;
  // A pack starts at index 0 and moves before it returns, so the first Next gives "1". Without
  // looping it stays on the last or first clip and returns it again rather than null.
  EXPECT_EQ(Take(4, true, true), (Names{"1", "2", "0", "1"}));
  pack.Reset();
  EXPECT_EQ(Take(3, true, false), (Names{"1", "2", "2"}));
  pack.Reset();
  EXPECT_EQ(Take(1, false, true), (Names{"2"}));
  pack.Reset();
  EXPECT_EQ(Take(2, false, false), (Names{"0", "0"}));
}

TEST_F(AudioPackTest, RandomDrawsReachEveryClipAndLeaveThePosition) {
  // Moves off index 0 so that a draw which reset the position would be noticed. With even draws,
  // the chance that 200 of them miss one of three clips is negligible.
  pack.Next(true);
  std::vector<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string name = pack.GetRandom()->Name();
    if (std::ranges::find(seen, name) == seen.end()) seen.push_back(name);
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(pack.SelectedAudioClipIndex(), 1);
}

TEST_F(AudioPackTest, APackWithoutClipsGivesNone) {
  AudioPack empty;
  EXPECT_EQ(empty.Next(true), nullptr);
  EXPECT_EQ(empty.Previous(false), nullptr);
  EXPECT_EQ(empty.GetRandom(), nullptr);
  EXPECT_EQ(empty.SelectedAudioClip(), nullptr);
}

}  // namespace
