/*
 * Runs a level pipeline with a control, a cups and a boss provider under one ShorterLevels
 * component, and checks which provider supplies the next level once the cohort switches change.
 * Boot builds the scene and records the name of the levels it generates in played. WinAndClose
 * finishes the current level, and its events clear the old level and generate the following one.
 * The tests flip switches between those two calls, then compare played and the pipeline's current
 * provider.
 */
#include <gtest/gtest.h>

#include "experiments/ABSettings.h"
#include "generation/LevelFixture.h"
#include "generation/ShorterLevels.h"
#include "platform/log/Log.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using generation_testing::Plain;
using Strings = std::vector<std::string>;

// The level pipeline with the three providers of shorter levels, and the level controller's part
// played by hand: the finished level is cleared on completion, the next generated on
// initialisation.
class ShorterLevelsTest : public generation_testing::LevelFixture {
 protected:
  void Boot() {
    SceneObject& managers = Create("Managers");
    settings = managers.AddComponent<ABSettings>();
    levels = managers.AddComponent<LevelManager>();
    levels->GoToLevelImmediate(1);
    cups = MakeProvider({Plain("Cups1"), Plain("Cups2"), Plain("Cups3")});
    boss = MakeProvider({Plain("Boss1"), Plain("Boss2"), Plain("Boss3")});
    pipeline = MakePipeline({Plain("C1"), Plain("C2"), Plain("C3")});
    control = pipeline.provider;
    auto& shorter = Create("Shorter levels").AddComponent<ShorterLevels>();
    shorter.SetControlProvider(control.Get());
    shorter.SetCupsOnPoleProvider(cups.Get());
    shorter.SetBossProvider(boss.Get());

    // Boot runs once per case in a looping test, so the names from the previous case must go
    // first.
    played.clear();
    levels->OnLevelComplete.SubscribeForever(
        [](const LevelEvent&) { LevelGenerationManager::Instance()->Generator()->Clear(); });
    levels->OnLevelInit.SubscribeForever([this](const LevelEvent& init) {
      const Ref<SceneObject> level = LevelGenerationManager::Instance()->GenerateLevel(init.Level);
      played.push_back(level ? level->Name() : "<none>");
    });
    Step();  // the level manager's first frame generates level 1
  }

  // The tests read played straight after this call without running a frame, so they rely on the
  // listeners having run by the time it returns.
  void WinAndClose() {
    levels->StartLevel();
    levels->WinLevel();
    levels->CompleteLevel();
  }

  LevelProvider* Current() const { return pipeline.manager->Provider(); }

  Ref<ABSettings> settings;
  Ref<LevelManager> levels;
  Ref<LevelProvider> control;
  Ref<LevelProvider> cups;
  Ref<LevelProvider> boss;
  Pipeline pipeline;
  Strings played;
};

TEST_F(ShorterLevelsTest, TheCohortsProviderTakesOverFromTheNextLevel) {
  struct Case {
    bool cupsOnPole;
    bool bossLevel;
    std::string next;
  };
  // Level 2 takes the second entry of whichever provider is in charge, hence C2, Cups2 or Boss2.
  const std::vector<Case> cases = {
      {false, false, "C2"},
      {true, false, "Cups2"},
      {false, true, "Boss2"},
      {true, true, "Boss2"},  // boss levels win
  };
  for (const Case& c : cases) {
    Restart();
    Boot();
    ASSERT_EQ(played, Strings{"C1"});
    // Kept to compare pointers after the win: a provider that was set up again would show a
    // different selector.
    const auto* controlSelector = control->Adapter()->GetSelector();

    // The cohort changes during the level: the level being played is not affected.
    settings->CupsOnPole = c.cupsOnPole;
    settings->BossLevel = c.bossLevel;
    EXPECT_EQ(Current(), control.Get());
    EXPECT_EQ(pipeline.manager->GetLevel()->Name(), "C1");

    WinAndClose();
    EXPECT_EQ(played, (Strings{"C1", c.next})) << c.cupsOnPole << c.bossLevel;
    // Dropping the last character leaves the provider's prefix, so Cups2 gives Cups. This holds
    // only while the names end in a single digit.
    const std::string prefix = c.next.substr(0, c.next.size() - 1);
    EXPECT_EQ(Current(), prefix == "C"      ? control.Get()
                         : prefix == "Cups" ? cups.Get()
                                            : boss.Get());
    if (prefix == "C") {
      EXPECT_EQ(control->Adapter()->GetSelector(), controlSelector)
          << "the current provider is not initialised again";
    }
  }
}

TEST_F(ShorterLevelsTest, SwitchingBackKeepsWhatEachProviderHasChosen) {
  Boot();
  settings->BossLevel = true;
  WinAndClose();
  settings->BossLevel = false;
  WinAndClose();
  EXPECT_EQ(played, (Strings{"C1", "Boss2", "C3"}));
  EXPECT_EQ(Current(), control.Get());
  // Control built only levels 1 and 3, yet its map holds three entries, and boss holds two after
  // building only level 2: the maps also cover the levels that another provider built.
  EXPECT_EQ(control->Map().size(), 3u);
  EXPECT_EQ(control->Map().at(1).Name(), "C1");
  EXPECT_EQ(boss->Map().size(), 2u);
}

TEST_F(ShorterLevelsTest, ACohortWithoutItsProviderKeepsTheCurrentOne) {
  Boot();
  GetScene().Destroy(*boss);
  Step();
  settings->BossLevel = true;
  // The capture must exist before the win, because the message is written while the next level is
  // being set up.
  engine::ScopedLogCapture log;
  WinAndClose();
  EXPECT_EQ(played, (Strings{"C1", "C2"}));
  EXPECT_EQ(Current(), control.Get());
  EXPECT_TRUE(log.Contains("no boss provider"));
}

}  // namespace
