/*
 * Checks that bad values in a prefab's JSON are logged and replaced instead of stopping the build,
 * and that values right on a bound are kept. Two tests run tables of cases: a build function turns
 * the JSON into a template, the scene instantiates it, and a callback reads the result back from
 * the finished object's components. The small builders at the top supply the pieces a prefab needs
 * besides its JSON, so that all of them fit the one signature the tables use. A last test covers
 * text that cannot be read as a description at all.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/BallPrefab.h"
#include "content/CoinPrefab.h"
#include "content/HoopPrefab.h"
#include "content/LanePartPrefab.h"
#include "content/LevelPartPrefab.h"
#include "content/LevelPrefab.h"
#include "content/PlayerPrefab.h"
#include "content/PrefabData.h"
#include "content/TrampolinePrefab.h"
#include "gameplay/GoalTriggerPart.h"
#include "gameplay/LanePart.h"
#include "gameplay/LevelPart.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "generation/AmountGenerationModifier.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Scene.h"
#include "race/AdaptiveHoopHelper.h"
#include "race/HoopHelper.h"
#include "race/LongJumpArcPlacement.h"
#include "support/SceneFixture.h"

namespace {

using nlohmann::json;

class PrefabJsonTest : public testing_support::SceneFixture {};

// Two default hoops, so that a "hoopWeights" list of two values has a hoop for each of them.
engine::Template LevelPartOfTwoHoops(const json& data) {
  content::LevelPartPieces row;
  row.hoops = {content::HoopPrefab::Build({}), content::HoopPrefab::Build({})};
  row.lanePart = content::LanePartPrefab::Build({});
  return content::LevelPartPrefab::Build(data, row);
}

// A named part with no builder is enough here, as the case that uses it reads the number of parts
// and not the parts themselves.
engine::Template LevelOfParts(const json& data) {
  content::LevelPieces pieces;
  pieces.levelPart = engine::Template("Part", nullptr);
  return content::LevelPrefab::Build(data, pieces);
}

// Wraps the two-argument Build, with a default ball, to fit the table's single JSON argument.
engine::Template Player(const json& data) {
  return content::PlayerPrefab::Build(data, content::BallPrefab::Build({}));
}

// Counts direct children only; a match deeper down is not seen.
std::size_t CountChildrenWith(const engine::SceneObject& root, std::string_view name) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < root.ChildCount(); ++i)
    n += root.Child(i).Name() == name ? 1 : 0;
  return n;
}

// In each case the log must hold the given fragment and the object must still be built, with the
// bad value replaced. What replaces it is usually the default, but good values next to it are kept
// where they can be.
TEST_F(PrefabJsonTest, BadValuesAreLoggedAndReadAsTheirDefaults) {
  struct Case {
    std::string name;
    std::function<engine::Template(const json&)> build;
    json data;
    std::string logged;  // a fragment of the log line
    std::function<void(engine::SceneObject&)> expectDefault;
  };
  const std::vector<Case> cases = {
      {"a number given as text",
       content::BallPrefab::Build,
       {{"radius", "big"}},
       "radius is not a number",
       [](engine::SceneObject& ball) {
         EXPECT_FLOAT_EQ(ball.GetComponent<engine::SphereCollider>()->Radius(), 0.12f);
       }},
      {"a number out of range",
       content::BallPrefab::Build,
       {{"radius", 1.0e30}},
       "radius 1e+30 is outside",
       [](engine::SceneObject& ball) {
         // 1e30 still fits in a float, so it is the range check that has to refuse it and not the
         // conversion.
         EXPECT_FLOAT_EQ(ball.GetComponent<engine::SphereCollider>()->Radius(), 0.12f);
       }},
      {"goal volumes thinner than a fast ball's step",
       content::HoopPrefab::Build,
       {{"triggerHeight", 0.1}},
       "triggerHeight 0.1 is outside",
       [](engine::SceneObject& hoop) {
         // A hoop has two goal volumes, and both take their height from the one "triggerHeight"
         // value. The refused 0.1 must leave each of them at the default 0.3.
         const auto volumes = hoop.GetComponentsInChildren<GoalTriggerPart>();
         ASSERT_EQ(volumes.size(), 2u);
         for (const auto* volume : volumes) {
           EXPECT_FLOAT_EQ(volume->GetComponent<engine::BoxCollider>()->Size().y, 0.3f);
         }
       }},
      {"a whole number too big for an int", content::HoopPrefab::Build,
       json::parse(R"({"rimSegments": 18446744073709551615})"),
       "rimSegments 18446744073709551615 is outside",
       [](engine::SceneObject& hoop) {
         // The value is the largest unsigned 64-bit number. Narrowed to an int before the range
         // check it would turn into -1, and the log would not show the number as written. The
         // default rim gives 16 collider shapes.
         EXPECT_EQ(hoop.GetComponentInChildren<engine::CompoundCollider>()->Shapes().size(), 16u);
       }},
      {"an assistance miss range upside down",
       content::HoopPrefab::Build,
       {{"assistance", {{"missCountMin", 5}, {"missCountMax", 2}}}},
       "missCountMax 2 is below missCountMin 5",
       [](engine::SceneObject& hoop) {
         // Each bound is acceptable alone; it is the pair that is wrong. The minimum of 5 is kept
         // and the maximum is raised from 2 to meet it, giving 5 to 5 and not the default range.
         const auto* adaptive = hoop.GetComponentInChildren<AdaptiveHoopHelper>();
         ASSERT_NE(adaptive, nullptr);
         EXPECT_EQ(adaptive->MissCountRange().Min, 5);
         EXPECT_EQ(adaptive->MissCountRange().Max, 5);
       }},
      {"an attractor percent above 1",
       content::HoopPrefab::Build,
       {{"assistance", {{"percent", 2}}}},
       "percent 2 is outside",
       [](engine::SceneObject& hoop) {
         EXPECT_FLOAT_EQ(hoop.GetComponentInChildren<HoopHelper>()->Percent(), 1.0f);
       }},
      {"perfect balls that are no list",
       [](const json& data) { return content::BallPrefab::BuildPerfectBalls(data).at(1); },
       {{"perfectBalls", 7}},
       "perfectBalls is not a list",
       [](engine::SceneObject& ball) {
         // Index 1 of the list built from defaults. The at() in the build function would throw if
         // the fallback gave fewer than two balls.
         EXPECT_EQ(ball.Name(), "Blue Fire Ball");
         EXPECT_NE(ball.GetComponent<engine::TrailRenderer>(), nullptr);
       }},
      {"a count below its range",
       LevelPartOfTwoHoops,
       {{"lanes", -2}},
       "lanes -2 is outside",
       [](engine::SceneObject& part) { EXPECT_EQ(CountChildrenWith(part, "Lane Part"), 4u); }},
      {"a count with a fraction",
       LevelOfParts,
       {{"parts", 3.5}},
       "parts is not a whole number",
       [](engine::SceneObject& level) {
         // The level parts are laid at the first frame; the number is read when built.
         EXPECT_EQ(level.GetComponentInChildren<AmountGenerationModifier>()->NumberOfTemplates(),
                   3);
       }},
      {"a negative weight among good ones",
       LevelPartOfTwoHoops,
       {{"hoopWeights", {-1, 2}}},
       "hoopWeights has -1 outside",
       [](engine::SceneObject& part) {
         // Just the bad weight is replaced: {-1, 2} reads as 1 and 2, so one bad entry does not
         // throw away the list.
         const auto& hoops = part.GetComponent<LevelPart>()->WeighedHoopTemplates();
         ASSERT_EQ(hoops.size(), 2u);
         EXPECT_FLOAT_EQ(hoops[0].Weight, 1.0f);
         EXPECT_FLOAT_EQ(hoops[1].Weight, 2.0f);
       }},
      {"a point with a word in it",
       content::LanePartPrefab::Build,
       {{"hoopOrigin", {1, "x", 2}}},
       "hoopOrigin has \"x\"",
       [](engine::SceneObject& lanePart) {
         // One bad coordinate discards the whole point; the 1 and the 2 around the word are not
         // mixed with default values.
         const glm::vec3 origin = lanePart.GetComponent<LanePart>()->HoopOrigin()->LocalPosition();
         EXPECT_EQ(origin, content::LanePartPrefab::kDefaultHoopOrigin);
       }},
      {"a colour channel above 1",
       Player,
       {{"color", {2, 0, 0}}},
       "color has 2",
       [](engine::SceneObject& player) {
         player.GetScene().Frame(1.0 / 60.0);  // the character is made at the first frame
         // The mesh is looked up by its object's name. The pointer stays null if no mesh has that
         // name, which the ASSERT below catches before it is used.
         const engine::MeshRenderer* body = nullptr;
         for (const auto* mesh : player.GetComponentsInChildren<engine::MeshRenderer>(true)) {
           if (mesh->Object().Name() == "Body Mesh") body = mesh;
         }
         ASSERT_NE(body, nullptr);
         // As with a point, the whole colour goes back to the default, not just the channel that
         // was too high.
         EXPECT_EQ(body->EffectiveMaterial().GetColor(engine::Material::kBaseColor),
                   engine::Color(0.2f, 0.55f, 1.0f));
       }},
      {"a long-jump angle with no arc",
       Player,
       {{"longJumpAngle", 90}},
       "longJumpAngle 90 is outside",
       [](engine::SceneObject& player) {
         // The default angle. At 90 degrees a jump goes straight up and covers no distance.
         EXPECT_FLOAT_EQ(player.GetComponent<PlayerJumpBehaviour>()->LongJumpAngle(), 65.0f);
       }},
      {"a description that is not an object",
       content::TrampolinePrefab::Build,
       {1, 2, 3},
       "description is not an object",
       [](engine::SceneObject& trampoline) {
         // A list where an object is expected reads as an empty description, so the trampoline is
         // built from defaults throughout.
         EXPECT_TRUE(trampoline.GetComponent<engine::BoxCollider>()->IsTrigger());
         EXPECT_FLOAT_EQ(trampoline.GetComponent<engine::BoxCollider>()->Size().x, 1.5f);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the build and kept through instantiation, so the line is found whichever of
    // the two logs it.
    engine::ScopedLogCapture log;
    const engine::Template tmpl = c.build(c.data);
    engine::SceneObject& built = GetScene().Instantiate(tmpl);
    EXPECT_TRUE(log.Contains(c.logged)) << "no log line with '" << c.logged << "'";
    c.expectDefault(built);
    // Removed, with a frame stepped, so the next case does not share the scene with this object.
    GetScene().Destroy(built);
    Step();
  }
}

// A value written as its bound is written in the code is in range, though the decimal is not
// the float.
TEST_F(PrefabJsonTest, ValuesOnTheirBoundsAreKept) {
  struct Case {
    std::string name;
    std::function<engine::Template(const json&)> build;
    json data;
    std::function<float(engine::SceneObject&)> read;
    float expected;
  };
  // The coin's Build returns a struct, and the template under test is its "prop" member.
  const auto coin = [](const json& data) { return content::CoinPrefab::Build(data).prop; };
  const auto arcPoint = [](engine::SceneObject& o) {
    return o.GetComponent<LongJumpArcPlacement>()->ArcPoint;
  };
  // The decimals miss the floats on both sides. As a double 0.3 lies just below 0.3f, which is
  // about 0.30000001, so a plain comparison would put it under a lower bound of 0.3f; 0.9 lies
  // just above 0.9f, about 0.89999998, and would be over an upper bound.
  const std::vector<Case> cases = {
      {"the thinnest trampoline volume",
       content::TrampolinePrefab::Build,
       {{"triggerHeight", 0.3}},
       [](engine::SceneObject& o) { return o.GetComponent<engine::BoxCollider>()->Size().y; },
       0.3f},
      {"a coin early on the jump", coin, {{"arcPoint", 0.1}}, arcPoint, 0.1f},
      {"a coin late on the jump", coin, {{"arcPoint", 0.9}}, arcPoint, 0.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScopedLogCapture log;
    engine::SceneObject& built = GetScene().Instantiate(c.build(c.data));
    // A refused value is logged with the word "outside". Checking the log matters because a
    // default equal to the bound would hide the refusal from the value check below.
    EXPECT_FALSE(log.Contains("outside"));
    EXPECT_FLOAT_EQ(c.read(built), c.expected);
    GetScene().Destroy(built);
    Step();
  }
}

TEST_F(PrefabJsonTest, UnreadableDescriptionsReadAsEmptyOnes) {
  // Forty nested arrays are valid JSON, so the depth limit is what must refuse them.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // The two quotes take the text two bytes over the limit, and it would otherwise be a valid JSON
  // string.
  const std::string huge = "\"" + std::string(content::PrefabData::kMaxTextBytes, 'a') + "\"";
  struct Case {
    std::string name;
    std::string text;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"broken", R"({"radius": )", "is not valid JSON"},
      {"nested too deep", deep, "nests deeper than"},
      {"too large", huge, "over the limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScopedLogCapture log;
    // The result is an empty object, not null, so a builder can look up keys in it and get its
    // defaults.
    EXPECT_EQ(content::PrefabData::Parse(c.text, "ball"), json::object());
    EXPECT_TRUE(log.Contains(c.logged));
  }
  // A readable description comes back as written, which shows that Parse does not simply return an
  // empty object for everything.
  EXPECT_EQ(content::PrefabData::Parse(R"({"radius": 0.2})", "ball"), json({{"radius", 0.2}}));
}

}  // namespace
