/*
 * Builds finish parts from JSON descriptions and checks the scene objects that come out for three
 * kinds of ending: the cup podium, the wheel and the tubes. Two of the podium tests go through a
 * whole test level, while the other tests hand FinishPartPrefab a set of pieces. ABSettings flags
 * affect what is built, so the fixture adds the managers first and a test sets its flag before it
 * builds the part. Damaged fields must be logged and replaced by defaults, and must not stop the
 * build.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/FinishPartPrefab.h"
#include "content/HoopPrefab.h"
#include "content/LanePartPrefab.h"
#include "content/TestLevel.h"
#include "content/TrampolinePrefab.h"
#include "content/TubesPrefab.h"
#include "content/WheelPrefab.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "gameplay/HoopBase.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/LevelPart.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "race/Finish.h"
#include "race/FinishBehaviour.h"
#include "race/FinishCup.h"
#include "race/PoleStack.h"
#include "race/PoleStackPart.h"
#include "race/TubeCup.h"
#include "race/TubeTrigger.h"
#include "race/TubesFinish.h"
#include "race/WheelFinish.h"
#include "race/WheelPart.h"
#include "support/SceneFixture.h"

namespace {

using nlohmann::json;

class FinishPartPrefabTest : public testing_support::SceneFixture {
 protected:
  FinishPartPrefabTest() { AddManagers(); }
  // Kept apart from the constructor because a test that calls Restart has to add the managers
  // again. The step gives them a frame before a test goes on.
  void AddManagers() {
    auto& managers = Create("Managers");
    managers.AddComponent<LevelManager>();
    managers.AddComponent<ABSettings>();
    Step();
  }
  Level& BuildLevel(const json& data) {
    Level& level = *GetScene().Instantiate(content::TestLevel::Build(data)).GetComponent<Level>();
    Step(2);
    return level;
  }
  static float HoopY(const LanePart& lanePart) {
    return lanePart.Object().GetComponentInChildren<HoopBase>()->GetTransform().Position().y;
  }
};

TEST_F(FinishPartPrefabTest, TheTestLevelEndsWithTheFinishOnlyWhenItHasAFinishSection) {
  // Without a finish section the level has three parts; the section adds a fourth at the end.
  Level& plain = BuildLevel(json::object());
  EXPECT_EQ(plain.LevelParts().size(), 3u);
  EXPECT_EQ(plain.Object().GetComponentInChildren<Finish>(), nullptr);

  Restart();
  AddManagers();
  Level& level = BuildLevel({{"finish", json::object()}, {"levelPart", {{"lanes", 3}}}});
  ASSERT_EQ(level.LevelParts().size(), 4u);
  const LevelPart& last = *level.LevelParts().back();
  EXPECT_EQ(last.Object().Name(), "Finish Part");
  EXPECT_EQ(last.LaneParts().size(), 3u);  // as many lanes as the ordinary parts
  const Finish* finish = last.Object().GetComponentInChildren<Finish>();
  ASSERT_NE(finish, nullptr);
  ASSERT_EQ(finish->PlayerReferencePoints().size(), 3u);
  for (const auto& point : finish->PlayerReferencePoints()) {
    // Facing back down the track, where the finish camera looks from.
    EXPECT_LT(point->GetTransform().Forward().z, -0.99f);
  }
  ASSERT_NE(finish->VirtualCamera(), nullptr);
  EXPECT_EQ(finish->VirtualCamera()->Name(), "Finish Camera");
  EXPECT_FALSE(finish->VirtualCamera()->ActiveSelf());
  EXPECT_GT(finish->VirtualCamera()->GetTransform().Forward().z, 0.5f);

  // The floor runs on under the podium.
  const engine::SceneObject* floor = level.Object().FindChild("Floor");
  ASSERT_NE(floor, nullptr);
  const float podiumZ = finish->PlayerReferencePoints()[0]->GetTransform().Position().z;
  // The podium's place is taken from the first reference point, and the floor's collider must
  // reach more than 2 units past it.
  EXPECT_GT(floor->GetComponent<engine::BoxCollider>()->WorldBounds().max.z, podiumZ + 2.0f);

  // The cup column and the finish line with its confetti.
  EXPECT_EQ(last.Object().GetComponentsInChildren<FinishCup>().size(), 41u);
  const auto* line = last.Object().GetComponentInChildren<FinishBehaviour>();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->Particles().empty());
}

TEST_F(FinishPartPrefabTest, EachFinishHoopRidesAStackThatStandsUntilHit) {
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix ? "fix" : "no fix");
    Restart();
    AddManagers();
    // Set after AddManagers, which supplies the ABSettings for the restarted scene, and before
    // BuildLevel, so the stacks are built with this value.
    ABSettings::Instance()->PoleStackFix = fix;
    Level& level = BuildLevel({{"finish", json::object()}});
    const LevelPart& last = *level.LevelParts().back();
    std::vector<float> heights;
    for (const auto& lanePartRef : last.LaneParts()) {
      const LanePart& lanePart = *lanePartRef;
      const PoleStack* stack = lanePart.Object().GetComponentInChildren<PoleStack>();
      ASSERT_NE(stack, nullptr);
      EXPECT_EQ(stack->Hoop(), &lanePart.HoopOrigin()->Object());
      ASSERT_NE(stack->LastPart(), nullptr);
      // Compares two truth values: the last part is the Stack Cap exactly when the fix is on. With
      // or without the fix, the last part must not be destructible.
      EXPECT_EQ(stack->LastPart()->Name() == "Stack Cap", fix);
      EXPECT_FALSE(stack->LastPart()->GetComponent<PoleStackPart>()->IsDestructible());
      // High enough to clear the top of the stack, low enough to be reached from a bounce.
      const float rim = HoopY(lanePart);
      const float top = stack->LastPart()->GetComponent<engine::BoxCollider>()->WorldBounds().max.y;
      // The difference is the clear gap between the stack's top and the hoop. With the top at 4.5,
      // for example, the hoop must be above 5.2.
      EXPECT_GT(rim - top, 0.7f);
      EXPECT_LE(rim, content::LanePartPrefab::kDefaultHoopOrigin.y + 0.05f);
      EXPECT_GE(rim, 5.0f);
      heights.push_back(rim);
    }
    // Untouched, the stacks and their hoops stay where they were built.
    Simulate(3.0);
    // heights was filled in LaneParts order, so index j names the same lane in both. The tolerance
    // of 0.02 leaves room for a slight settling.
    for (std::size_t j = 0; j < last.LaneParts().size(); ++j)
      EXPECT_NEAR(HoopY(*last.LaneParts()[j]), heights[j], 0.02f);
  }
}

TEST_F(FinishPartPrefabTest, BadFieldsFallBackAndAFinishWithoutStacksKeepsItsHoopsInPlace) {
  content::FinishPartPieces pieces;
  pieces.hoop = content::HoopPrefab::Build({});
  pieces.trampoline = content::TrampolinePrefab::Build({});
  pieces.lanePart = content::LanePartPrefab::Build({});
  engine::ScopedLogCapture log;
  // The first three fields are damaged: text for a number, a negative height and bare numbers
  // where colours belong. The last three are valid and must still take effect beside them.
  const json data = {{"lanes", "four"},    {"stackHeightMin", -3.0}, {"cupColors", {1, 0}},
                     {"poleStack", false}, {"cupHalfCount", 2},      {"levelCompleteDelay", 1.5}};
  engine::SceneObject& part =
      GetScene().Instantiate(content::FinishPartPrefab::Build(data, pieces));
  Step();
  EXPECT_TRUE(log.Contains("lanes"));
  EXPECT_TRUE(log.Contains("stackHeightMin"));
  EXPECT_TRUE(log.Contains("cupColors"));
  EXPECT_EQ(part.GetComponent<LevelPart>()->LaneParts().size(), 4u);
  EXPECT_EQ(part.GetComponentInChildren<PoleStack>(), nullptr);
  // A half count of 2 gives 2 * 2 + 1 = 5 cups. The 41 cups of a level with an empty finish
  // section fit the same sum with 20.
  EXPECT_EQ(part.GetComponentsInChildren<FinishCup>().size(), 5u);
  EXPECT_FLOAT_EQ(part.GetComponentInChildren<Finish>()->LevelCompleteDelay(), 1.5f);
  for (const auto& lanePart : part.GetComponent<LevelPart>()->LaneParts())
    EXPECT_FLOAT_EQ(HoopY(*lanePart), content::LanePartPrefab::kDefaultHoopOrigin.y);
}

TEST_F(FinishPartPrefabTest, AWheelHasAnIndicatorPerShotAndItsSegmentsAndBadFieldsFallBack) {
  ABSettings::Instance()->CasinoSlots = true;
  content::FinishPartPieces pieces;
  pieces.hoop = content::HoopPrefab::Build({});
  pieces.trampoline = content::TrampolinePrefab::Build({});
  pieces.lanePart = content::LanePartPrefab::Build({});
  // The log is opened before the wheel is built, since the complaints are about the wheel's own
  // fields. Only shots is valid here.
  engine::ScopedLogCapture log;
  pieces.wheel = content::WheelPrefab::Build(
      {{"shots", 4}, {"multipliers", "lots"}, {"hubMultiplier", -1}, {"wheelRadius", 0}});
  engine::SceneObject& part = GetScene().Instantiate(content::FinishPartPrefab::Build({}, pieces));
  Step();
  EXPECT_TRUE(log.Contains("multipliers"));
  EXPECT_TRUE(log.Contains("hubMultiplier"));
  EXPECT_TRUE(log.Contains("wheelRadius"));
  const WheelFinish* wheel = part.GetComponentInChildren<WheelFinish>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(part.GetComponentInChildren<Finish>(), nullptr);  // the wheel decides here
  EXPECT_EQ(wheel->uiBalls.size(), 4u);
  ASSERT_NE(wheel->finishTrampoline.Get(), nullptr);
  EXPECT_EQ(wheel->playerReferencePoints.size(), 4u);
  ASSERT_NE(wheel->scoreFinish.Get(), nullptr);
  EXPECT_FALSE(wheel->scoreFinish->ActiveSelf());
  // The default ring of eight around a x5 hub.
  std::vector<int> multipliers;
  for (const WheelPart* segment : part.GetComponentsInChildren<WheelPart>(true))
    multipliers.push_back(segment->Multiplier());
  // The hub comes first with its 5, then the ring of eight, which is 2, 3, 2, 4 twice over.
  EXPECT_EQ(multipliers, (std::vector<int>{5, 2, 3, 2, 4, 2, 3, 2, 4}));
}

TEST_F(FinishPartPrefabTest, TheTubesShowTheLevelsLayoutAndBadFieldsFallBack) {
  ABSettings::Instance()->TubesFinish = true;
  content::FinishPartPieces pieces;
  pieces.hoop = content::HoopPrefab::Build({});
  pieces.trampoline = content::TrampolinePrefab::Build({});
  pieces.lanePart = content::LanePartPrefab::Build({});
  // Cups count from 0, so a row of three has cups 0 to 2 and a tube over cup 3 is refused. A
  // refused layout list gives way to the defaults, whose layout for level 5 has two mouths. The
  // last pattern holds a 0, while the checks below want at least 2 on each cup.
  const struct {
    json tubes;
    const char* logged;  // empty: nothing
    std::size_t mouths;  // on level 5: the defaults' third layout has two
  } cases[] = {
      // Two layouts: level 5 shows the second, of one tube.
      {{{"cups", 3},
        {"layouts",
         {{{{"mouth", 5}, {"cup", 0}}, {{"mouth", 6}, {"cup", 2}}}, {{{"mouth", 6}, {"cup", 1}}}}},
        {"patterns", {{2, 3, 4}}}},
       "",
       1},
      // A tube over a cup that is not there, and a pattern too short for the row.
      {{{"cups", 3}, {"layouts", {{{{"mouth", 5}, {"cup", 3}}}}}, {"patterns", {{2, 3}}}},
       "layouts",
       2},
      {{{"layouts", "many"}, {"patterns", {{2, 3, 4, 5, 0}}}}, "patterns", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tubes.dump());
    engine::ScopedLogCapture log;
    pieces.tubes = content::TubesPrefab::Build(c.tubes);
    auto& level = Create("Level");
    // The level number is set on the parent before the part is instantiated beneath it, because
    // the layout shown depends on that number.
    level.AddComponent<LevelInfo>().SetLevel(5);
    engine::SceneObject& part =
        GetScene().Instantiate(content::FinishPartPrefab::Build({}, pieces), &level);
    Step();
    // An empty logged string starts with its terminating zero, so the right side is false and the
    // log must hold nothing about the prefab.
    EXPECT_EQ(log.Contains("prefab 'Tubes'"), *c.logged != 0);
    EXPECT_TRUE(log.Contains(c.logged));
    TubesFinish* tubes = part.GetComponentInChildren<TubesFinish>();
    ASSERT_NE(tubes, nullptr);
    EXPECT_EQ(part.GetComponentInChildren<Finish>(), nullptr);  // the tubes decide here
    ASSERT_TRUE(tubes->finishTrampoline.Get() && tubes->tubesFinish.Get() && tubes->podium.Get());
    EXPECT_EQ(tubes->playerReferencePoints.size(), 4u);
    EXPECT_FALSE(tubes->tubesFinish->ActiveSelf());
    // Shown, the set has the level's layout and the numbers of a pattern on its cups.
    tubes->tubesFinish->SetActive(true);
    // The triggers and cups are looked up only after the set is active and a frame has run.
    Step();
    EXPECT_EQ(tubes->tubesFinish->GetComponentsInChildren<TubeTrigger>().size(), c.mouths);
    for (const TubeCup* cup : tubes->tubesFinish->GetComponentsInChildren<TubeCup>()) {
      EXPECT_GE(cup->Multiplier(), 2);
      ASSERT_NE(cup->Text(), nullptr) << "the number stands on the cup in the world";
      EXPECT_EQ(cup->Text()->Text(), "x" + std::to_string(cup->Multiplier()));
    }
    // The part goes with its parent, and the step lets a frame pass so that the next case starts
    // without the old level.
    GetScene().Destroy(level);
    Step();
  }
}

}  // namespace
