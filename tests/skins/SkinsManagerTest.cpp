/*
 * Drives the skins manager through level changes and direct calls and checks which skin is active
 * and what the blend sends out. A change sets the active skin at once and then reports blended
 * skins frame by frame until the new one is whole. The tests tell skins apart by index, by name or
 * by sky red, which is i / 10 for skin i.
 */
#include <vector>

#include <gtest/gtest.h>

#include "skins/SkinsFixture.h"

namespace {

using namespace skins_testing;
using ProcessChange = SkinsManager::SkinChangeProcessType;

class SkinsManagerTest : public SkinsFixture {};

TEST_F(SkinsManagerTest, TheSkinOfEachLevelFollowsTheLevelsPerSkin) {
  struct Case {
    int skins;
    int levelsPerSkin;
    std::vector<int> expected;  // for levels 1 to 20
  };
  // The index is (level - 1) / levelsPerSkin in whole numbers, modulo the number of skins: with 4
  // skins and 3 levels each, level 13 gives 12 / 3 = 4 and wraps to 0. Zero levels per skin gives
  // skin 0 throughout.
  const Case cases[] = {
      {4, 3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1, 1, 1, 2, 2}},
      {3, 1, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1}},
      {9, 5, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}},
      {5, 0, std::vector<int>(20, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.skins << " skins, " << c.levelsPerSkin << " per skin");
    Restart();
    AddManagers(c.skins, c.levelsPerSkin);
    Step();
    for (int level = 1; level <= 20; ++level) {
      levels->SetLevel(level);
      const int expected = c.expected[static_cast<std::size_t>(level - 1)];
      EXPECT_EQ(skins->GetSkinIndexForLevel(level), expected) << "level " << level;
      // The game's level change brings the skin with it.
      ASSERT_TRUE(skins->ActiveSkin());
      EXPECT_EQ(skins->ActiveSkin()->Name(), "Skin " + std::to_string(expected))
          << "level " << level;
      Step();
    }
  }
}

TEST_F(SkinsManagerTest, TheFirstSkinComesWithoutABlendAndAChangeBlendsFromTheOldSkin) {
  AddManagers(3, 1, 0.5f);
  // The level is set and the listeners subscribed before the first step, because that step starts
  // the manager and announces its first skin.
  levels->SetLevel(2);
  std::vector<std::string> active;
  std::vector<float> skyRed;  // the blend's progress shows in the sky's red: 0.1 to 0.2
  skins->OnActiveSkinChange.SubscribeForever([&](const Skin& s) { active.push_back(s.Name()); });
  skins->OnLerpingSkinChange.SubscribeForever(
      [&](const Skin& s) { skyRed.push_back(s.GetColor(Sky()).r); });
  Step();
  EXPECT_EQ(active, std::vector<std::string>{"Skin 1"});
  EXPECT_TRUE(skyRed.empty());

  levels->SetLevel(3);
  EXPECT_EQ(active.back(), "Skin 2");
  Simulate(1.0);
  // 0.5 s at 60 frames a second: the first step at once, then one a frame up to the whole.
  EXPECT_NEAR(static_cast<double>(skyRed.size()), 31.0, 1.0);
  ASSERT_FALSE(skyRed.empty());
  EXPECT_NEAR(skyRed.front(), 0.1f, 1e-5f);
  EXPECT_NEAR(skyRed.back(), 0.2f, 1e-5f);
  for (std::size_t i = 1; i < skyRed.size(); ++i)
    EXPECT_GE(skyRed[i], skyRed[i - 1]);
}

TEST_F(SkinsManagerTest, ANewChangeStopsTheRunningBlendAndStartsFromTheSkinItLeaves) {
  AddManagers(3, 1, 0.5f);
  Step();
  std::vector<float> skyRed;
  skins->OnLerpingSkinChange.SubscribeForever(
      [&](const Skin& s) { skyRed.push_back(s.GetColor(Sky()).r); });
  skins->ChangeSkin(1);
  Step(3);
  // Drops the values of the first blend, so the 31 or so counted at the end belong to the new one;
  // had the old blend kept running, there would be more.
  skyRed.clear();
  skins->ChangeSkin(2);
  // From skin 1, the active one until then, to skin 2.
  ASSERT_EQ(skyRed.size(), 1u);
  EXPECT_NEAR(skyRed.front(), 0.1f, 1e-5f);
  Simulate(1.0);
  EXPECT_NEAR(skyRed.back(), 0.2f, 1e-5f);
  EXPECT_NEAR(static_cast<double>(skyRed.size()), 31.0, 1.0);
}

TEST_F(SkinsManagerTest, StepsThroughTheCatalogueWrapAtBothEnds) {
  AddManagers(5);
  Step();
  skins->ChangeSkin(ProcessChange::Decremental);
  EXPECT_EQ(skins->SelectedSkinIndex(), 4);
  skins->ChangeSkin(ProcessChange::Incremental);
  EXPECT_EQ(skins->SelectedSkinIndex(), 0);
  // An index past the end wraps as well: 7 modulo 5 is 2.
  skins->ChangeSkin(7);
  EXPECT_EQ(skins->SelectedSkinIndex(), 2);
  // The pick can't be predicted, so only its range is checked.
  skins->ChangeSkin(ProcessChange::Random);
  EXPECT_GE(skins->SelectedSkinIndex(), 0);
  EXPECT_LT(skins->SelectedSkinIndex(), 5);
}

TEST_F(SkinsManagerTest, AnEmptyCatalogueChangesNothing) {
  AddManagers(0);
  Step();
  levels->SetLevel(4);
  // With no skins there is no size to wrap an index by, so neither kind of change may pick one,
  // and the active skin stays null.
  skins->ChangeSkin(ProcessChange::Incremental);
  skins->ChangeSkin(3);
  EXPECT_FALSE(skins->ActiveSkin());
  EXPECT_EQ(skins->GetSkinForLevel(4), nullptr);
}

}  // namespace
