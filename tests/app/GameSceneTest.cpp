#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "feedback/AudioManager.h"
#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "generation/LevelGenerationManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "race/CoinBehaviour.h"
#include "screens/CoinsPanel.h"
#include "support/TempDir.h"
#include "ui/CoinsManager.h"
#include "ui/LocalizationManager.h"
#include "ui/PanelManager.h"

namespace {

std::unique_ptr<engine::Scene> GameOn(const std::filesystem::path& dir, std::string cohort = {},
                                      std::string language = "English") {
  engine::SceneConfig config;
  config.language = std::move(language);
  config.settings = engine::SettingsStore::Open(dir / "settings.db");
  config.seed = 5;
  auto scene = std::make_unique<engine::Scene>(std::move(config));
  BuildGameScene(*scene, {dir, std::move(cohort)});
  return scene;
}

TEST(GameSceneTest, StartsUpInTheStoredCohortWithTheLevelWaiting) {
  testing_support::TempDir dir;
  std::string assigned;
  {
    auto scene = GameOn(dir.Path());
    assigned = engine::PublisherSdk::Of(*scene)->GetPlayerCohort();
    ASSERT_FALSE(assigned.empty());
    scene->Frame(1.0 / 60);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / engine::PublisherSdk::kStateFileName));

  auto scene = GameOn(dir.Path(), "Control_V2_4");
  std::vector<std::string> seen;
  ABTestsManager::Instance()->CohortChangeEnd.SubscribeForever([&] {
    seen.push_back(LevelManager::Instance()->IsNotPlaying() ? "NotPlaying" : "not initialised");
    seen.push_back(ABSettings::Instance()->BossLevel ? "bosses" : "no bosses");
  });
  scene->Frame(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"NotPlaying", "no bosses"}));
  EXPECT_EQ(ABTestsManager::Instance()->GetPlayerCohort(), "Control_V2_4");
  scene.reset();

  // The override was for that run only.
  scene = GameOn(dir.Path());
  EXPECT_EQ(engine::PublisherSdk::Of(*scene)->GetPlayerCohort(), assigned);
}

TEST(GameSceneTest, TheFeedbackServicesStartWithSoundAndVibrationOn) {
  testing_support::TempDir dir;
  auto scene = GameOn(dir.Path());
  scene->Frame(1.0 / 60);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  ASSERT_NE(HapticManager::Instance(), nullptr);
  ASSERT_NE(EffectsManager::Instance(), nullptr);
  ASSERT_NE(CoinsManager::Instance(), nullptr);
  EXPECT_EQ(scene->Settings().GetInt("MusicMuted", -1), 0);
  EXPECT_EQ(scene->Settings().GetInt("SFXMuted", -1), 0);
  EXPECT_EQ(CoinsManager::Instance()->Coins(), 0);
  // The settings screen unmutes the haptics unless the player switched vibration off.
  HapticManager::Instance()->TriggerHeavyImpact();
  EXPECT_TRUE(engine::Haptics::Of(*scene).Initialized());
  EXPECT_EQ(engine::Haptics::Of(*scene).PlayCount(HapticTypes::HeavyImpact), 1);
}

// The music loops from start-up on the music source, silent while the player has it switched off.
TEST(GameSceneTest, TheMusicLoopsFromStartUpAndHonoursItsStoredSwitch) {
  for (const int muted : {0, 1}) {
    SCOPED_TRACE(muted);
    testing_support::TempDir dir;
    engine::SettingsStore::Open(dir.Path() / "settings.db")->SetInt("MusicMuted", muted);
    auto scene = GameOn(dir.Path());
    for (int frame = 0; frame < 25 * 60; ++frame)
      scene->Frame(1.0 / 60);
    auto& backend =
        dynamic_cast<engine::NullAudioBackend&>(engine::AudioSystem::Of(*scene)->Backend());
    const double loop = engine::AudioSystem::Of(*scene)->Library().Find("Music")->Length() + 1.0;
    std::vector<engine::NullAudioBackend::Played> music;
    for (const auto& played : backend.Plays()) {
      if (played.clip == "Music") music.push_back(played);
    }
    // From the first second on, again each time the clip and a second's pause have passed.
    ASSERT_GE(music.size(), 2u);
    EXPECT_LT(music.front().at, 1.0);
    for (std::size_t i = 1; i < music.size(); ++i)
      EXPECT_NEAR(music[i].at - music[i - 1].at, loop, 1.0 / 30);
    for (const auto& played : music)
      EXPECT_EQ(played.volume > 0.0f, muted == 0);
  }
}

// The language of the run (the device's, or --language) has its texts ready at the first frame.
TEST(GameSceneTest, TheScreensTextsAreInTheRunsLanguage) {
  testing_support::TempDir dir;
  auto scene = GameOn(dir.Path(), {}, "German");
  scene->Frame(1.0 / 60);
  const LocalizationManager* localization = LocalizationManager::Instance();
  ASSERT_NE(localization, nullptr);
  ASSERT_TRUE(localization->LanguageIsLoad());
  EXPECT_EQ(localization->TableLanguage(), "German");
  EXPECT_EQ(localization->GetText("Win.Next"), "Weiter");
}

// The scene plays the authored levels: one level waits for the first touch, three lanes built.
TEST(GameSceneTest, TheFirstAuthoredLevelWaitsWithItsLanesBuilt) {
  testing_support::TempDir dir;
  auto scene = GameOn(dir.Path());
  for (int i = 0; i < 3; ++i)
    scene->Frame(1.0 / 60);
  std::vector<std::string> levels;
  for (const LevelInfo* info : scene->FindAll<LevelInfo>())
    levels.push_back(info->Object().Name() + "@" + std::to_string(info->Level()));
  EXPECT_EQ(levels, (std::vector<std::string>{"Level01@1"}));
  EXPECT_TRUE(LevelManager::Instance()->IsNotPlaying());
  const Level* level = LevelGenerationManager::Instance()->GetLevel<Level>();
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->LanesBuilt());
  // The authored levels carry both layouts; the cohort's switch shows one.
  EXPECT_EQ(level->Lanes().size(), ABSettings::Instance()->UseTwoLanes ? 2u : 3u);
}

// The first level's coins lie on the user's lane only, none on its first lane part: waiting for
// the start and bouncing there pay nothing. Once the level is under way, the long jump a passed
// hoop launches flies through the coin: it is stored and counted on screen, once, and the next
// run starts with it on the counter.
TEST(GameSceneTest, TheUsersPlayerCollectsTheCoinOnItsLongJumpAndTheCounterKeepsIt) {
  testing_support::TempDir dir;
  const auto counter = [] {
    const CoinsPanel* panel = Nuboworks::Panels::PanelManager::GetPanel<CoinsPanel>();
    return panel && panel->CoinsText.Get() ? panel->CoinsText->Text() : "no counter";
  };
  {
    auto scene = GameOn(dir.Path());
    scene->Frame(1.0 / 60);
    const Level* level = LevelGenerationManager::Instance()->GetLevel<Level>();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < 3; ++i)
      scene->Frame(1.0 / 60);
    const Lane* lane = level->UserLane();
    ASSERT_NE(lane, nullptr);
    const auto coins = scene->FindAll<CoinBehaviour>();
    ASSERT_FALSE(coins.empty());
    for (const CoinBehaviour* coin : coins) {
      const LanePart* lanePart = coin->Object().GetComponentInParent<LanePart>();
      ASSERT_NE(lanePart, nullptr);
      EXPECT_EQ(lanePart->Lane().get(), lane);
      EXPECT_NE(lanePart, lane->LanePartAt(0));
    }
    for (int i = 0; i < 4 * 60; ++i)
      scene->Frame(1.0 / 60);
    EXPECT_EQ(CoinsManager::Instance()->Coins(), 0) << "the level waits: no long jump yet";
    EXPECT_EQ(counter(), "0");

    LevelManager::Instance()->StartLevel();
    lane->LanePartAt(0)->Object().GetComponentInChildren<HoopBase>()->ManualTrigger();
    for (int i = 0; i < 3 * 60; ++i)
      scene->Frame(1.0 / 60);
    EXPECT_EQ(CoinsManager::Instance()->Coins(), 1);
    EXPECT_EQ(scene->FindAll<CoinBehaviour>().size(), coins.size() - 1);
    EXPECT_EQ(counter(), "1");
  }
  auto scene = GameOn(dir.Path());
  scene->Frame(1.0 / 60);
  EXPECT_EQ(counter(), "1");
}

}  // namespace
