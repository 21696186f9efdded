/*
 * Builds a boss hoop and a boss player from JSON descriptions, puts them in a scene and checks the
 * components that result. A sound description must reach the hoop's parts and the BossThrow rule
 * unchanged; a damaged one must be logged and still give a usable hoop and rule. Make is the step
 * both tests share: it creates the object and runs a frame before anything is read.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BossHoopPrefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "race/BossHoopPart.h"
#include "race/BossThrow.h"
#include "support/SceneFixture.h"

namespace {

using nlohmann::json;

class BossHoopPrefabTest : public testing_support::SceneFixture {
 protected:
  engine::SceneObject& Make(const engine::Template& tmpl) {
    engine::SceneObject& object = GetScene().Instantiate(tmpl);
    Step();
    return object;
  }
};

TEST_F(BossHoopPrefabTest, PartsAndTheBossRuleComeFromTheDescription) {
  // The second part leaves out bossSide, so its default of false is covered too. tiltAngle stands
  // outside the parts list, yet it is read from a part.
  const json description = {
      {"parts", json::array({{{"distance", 6.0}, {"height", 7.0}, {"bossSide", true}},
                             {{"distance", 7.0}, {"height", 6.5}}})},
      {"tiltAngle", 20.0},
      {"boss", {{"hitRateRange", {0.1, 0.9}}, {"targetHeight", {4.5, 5.0}}}}};
  engine::SceneObject& hoop = Make(content::BossHoopPrefab::Build(description));
  const auto parts = hoop.GetComponentsInChildren<BossHoopPart>();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_TRUE(parts[0]->BossSide());
  EXPECT_FALSE(parts[1]->BossSide());
  EXPECT_FLOAT_EQ(parts[0]->tiltAngle, 20.0f);
  for (const BossHoopPart* part : parts) {
    EXPECT_NE(part->GetGoalTrigger(), nullptr);
    EXPECT_NE(part->cupPivot.Get(), nullptr);
  }

  const engine::Template player("Player", [](engine::SceneObject&) {});
  engine::SceneObject& boss = Make(content::BossHoopPrefab::Boss(description, player));
  const BossThrow* rule = boss.GetComponent<BossThrow>();
  ASSERT_NE(rule, nullptr);
  EXPECT_FLOAT_EQ(rule->hitRateRange.Min, 0.1f);
  EXPECT_FLOAT_EQ(rule->hitRateRange.Max, 0.9f);
  EXPECT_EQ(rule->targetHeight, (std::vector<float>{4.5f, 5.0f}));
}

TEST_F(BossHoopPrefabTest, ADamagedDescriptionIsLoggedAndStillMakesADuel) {
  struct Case {
    json description;
    std::size_t parts;
  };
  json many = json::array();
  // Three more than the limit, each an empty object, so the hoop must be cut to exactly kMaxParts.
  for (int i = 0; i < content::BossHoopPrefab::kMaxParts + 3; ++i)
    many.push_back(json::object());
  // A parts value that is no list, or an empty one, still gives one part. The last case damages
  // two fields at once: a height that is text and a hitRateRange with a single value.
  for (const Case& c :
       {Case{{{"parts", "three"}}, 1}, Case{{{"parts", json::array()}}, 1},
        Case{{{"parts", many}}, content::BossHoopPrefab::kMaxParts},
        Case{{{"parts", json::array({{{"height", "high"}}})}, {"boss", {{"hitRateRange", {0.5}}}}},
             1}}) {
    SCOPED_TRACE(c.description.dump());
    engine::ScopedLogCapture log;
    engine::SceneObject& hoop = Make(content::BossHoopPrefab::Build(c.description));
    EXPECT_EQ(hoop.GetComponentsInChildren<BossHoopPart>().size(), c.parts);
    engine::SceneObject& boss = Make(content::BossHoopPrefab::Boss(
        c.description, engine::Template("Player", [](engine::SceneObject&) {})));
    const BossThrow* rule = boss.GetComponent<BossThrow>();
    ASSERT_NE(rule, nullptr);
    EXPECT_LE(rule->hitRateRange.Min, rule->hitRateRange.Max);
    EXPECT_FALSE(log.Lines().empty());
  }
}

}  // namespace
