/*
 * Turns one description into two templates: the boss duel's hoop and the bot that throws at it.
 * The numbers are read and given their defaults first, then copied into a function that lays out
 * the objects when the template is built. There each part hangs its arm, cup and goal detector
 * under one object, so that they move as one, while the cup has a pivot of its own to tilt about.
 * The bot's half wraps an existing player template and adds a throw rule, whose heights follow the
 * order of the parts.
 */
#include "content/BossHoopPrefab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/BallPrefab.h"
#include "content/HoopDressing.h"
#include "content/HoopPrefab.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/GoalTriggerPart.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/BossHoop.h"
#include "race/BossHoopPart.h"
#include "race/BossThrow.h"

namespace content {
namespace {

using engine::Color;

// One cup's place along the lanes. A plain PartData{} stands in when the list is unusable or
// empty, and ReadParts repeats the same three defaults for a list entry's absent fields, so change
// both together.
struct PartData {
  float distance = 6.0f;
  float height = 7.6f;
  bool bossSide = false;
};

constexpr float kTubeRadius = 0.05f;
constexpr float kTriggerHeight = 0.3f;
// Just over and under the rim, and narrower than it: the parts stand in a row along the lane,
// and a ball on its way to another part passes half a metre over or under this one.
constexpr float kTriggerGap = 0.05f;
constexpr float kTriggerShare = 0.8f;

// Gives back one to eight parts whatever the description holds: three built-in ones when the field
// is absent, a single default one when it is no list or an empty one.
std::vector<PartData> ReadParts(const nlohmann::json& description) {
  const auto found = description.find("parts");
  if (found == description.end()) {
    return {{6.0f, 6.86f, false}, {7.0f, 6.75f, true}, {8.0f, 6.32f, false}};
  }
  std::vector<PartData> parts;
  if (!found->is_array()) {
    engine::LogWarning("prefab 'Boss Hoop': parts is not a list; one part");
    return {PartData{}};
  }
  // The list's order is kept, since entry i of the boss's targetHeight belongs to part i. Of ten
  // entries the first eight stay.
  for (std::size_t i = 0; i < found->size() && parts.size() < BossHoopPrefab::kMaxParts; ++i) {
    const PrefabData part("Boss Hoop Part", (*found)[i]);
    parts.push_back({part.Float("distance", 6.0f, 0.0f, 50.0f),
                     part.Float("height", 7.6f, 0.5f, 30.0f), part.Bool("bossSide", false)});
  }
  if (found->size() > BossHoopPrefab::kMaxParts) {
    engine::LogWarning("prefab 'Boss Hoop': more than {} parts; the rest are left out",
                       BossHoopPrefab::kMaxParts);
  }
  if (parts.empty()) {
    engine::LogWarning("prefab 'Boss Hoop': no parts; one part");
    parts.emplace_back();
  }
  return parts;
}

}  // namespace

engine::Template BossHoopPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Boss Hoop", description);
  const float armLength = data.Float("armLength", 1.75f, 0.2f, 20.0f);
  const float cupRadius = data.Float("cupRadius", 0.45f, 0.25f, 2.0f);
  const float tiltAngle = data.Float("tiltAngle", 15.0f, 0.0f, 60.0f);
  const Color cupColor = data.Color("cupColor", Color::FromBytes(255, 59, 48));
  const Color standColor = data.Color("standColor", Color::FromBytes(60, 60, 80));
  const std::vector<PartData> parts = ReadParts(description);
  // The room a ball's centre has inside the rim (the cup's radius less the tube's and the ball's),
  // cut to four fifths. The floor of 0.05 keeps the detector of a tight cup from shrinking to
  // nothing or below: its half width is then 0.8 * 0.05 = 0.04.
  const float halfWidth =
      kTriggerShare * std::max(cupRadius - kTubeRadius - BallPrefab::kDefaultRadius, 0.05f);

  // Captures by value, the list of parts included, because the function runs after Build's locals
  // are gone.
  return engine::Template(data.String("name", "Boss Hoop"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    // Turned a quarter round, so that a part facing ahead (its own +z) reaches over the user's
    // lane (+x) and one turned about reaches over the boss's (-x).
    root.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    root.AddComponent<BossHoop>();
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const PartData& at = parts[i];
      const std::string number = std::to_string(i + 1);
      // The stand between the lanes: along the track is the root's -x.
      LowPolyLook::AddMesh(root, "Stand " + number,
                           engine::Primitives::Cylinder(0.1f, at.height, 8), standColor,
                           {-at.distance, at.height * 0.5f, 0.0f});
      // Its origin is the top of the stand, midway between the lanes, so half a turn about the
      // upright carries arm, cup and detector from one lane to the other.
      engine::SceneObject& partObject = scene.CreateObject("Boss Hoop Part " + number, &root);
      partObject.GetTransform().SetLocalPosition({-at.distance, at.height, 0.0f});
      // The arm ends at the rim, not at the cup's middle: with the defaults it is 1.75 - 0.45 =
      // 1.3 long and centred at 0.65, so it runs from 0 to 1.3.
      LowPolyLook::AddMesh(partObject, "Arm",
                           engine::Primitives::Box({0.1f, 0.1f, armLength - cupRadius}), standColor,
                           {0.0f, 0.0f, (armLength - cupRadius) * 0.5f});

      engine::SceneObject& cup = scene.CreateObject("Cup Pivot", &partObject);
      cup.GetTransform().SetLocalPosition({0.0f, 0.0f, armLength});
      engine::SceneObject& rim = LowPolyLook::AddMesh(
          cup, "Rim", engine::Primitives::Torus(cupRadius, kTubeRadius, 16, 6), cupColor);
      // For a 0.45 rim the cup is 0.27 high and centred 0.1575 down, which puts its top 0.0225
      // under the rim's middle, still within the tube's height.
      LowPolyLook::AddMesh(
          cup, "Cup", engine::Primitives::Cylinder(cupRadius * 0.8f, cupRadius * 0.6f, 12),
          Color::Lerp(cupColor, Color::White(), 0.4f), {0.0f, -cupRadius * 0.35f, 0.0f});

      // The detector stays level while the cup tilts: a ball scores as it would in a hoop.
      engine::SceneObject& goal = scene.CreateObject("Goal", &partObject);
      goal.GetTransform().SetLocalPosition({0.0f, 0.0f, armLength});
      auto& trigger = goal.AddComponent<GoalTrigger>();
      // Top reaches from 0.05 to 0.35 over the rim's middle and Bot as far under it, leaving 0.1
      // between them, level with the tube.
      trigger.SetTop(
          &HoopPrefab::AddGoalVolume(goal, "Top", {0.0f, kTriggerGap + kTriggerHeight * 0.5f, 0.0f},
                                     {halfWidth * 2.0f, kTriggerHeight, halfWidth * 2.0f}));
      trigger.SetBot(
          &HoopPrefab::AddGoalVolume(goal, "Bot", {0.0f, -kTriggerHeight * 0.5f - 0.05f, 0.0f},
                                     {halfWidth * 2.0f, kTriggerHeight, halfWidth * 2.0f}));

      HoopDressing::AddGoalFlash(rim, trigger, cupRadius);

      auto& part = partObject.AddComponent<BossHoopPart>();
      part.cupPivot = cup;
      part.bossSide = at.bossSide;
      part.tiltAngle = tiltAngle;
    }
  });
}

// Leaves the given template as it is: a copy of it builds the usual bot, then the throw rule goes
// onto the same root. The name stays the player's.
engine::Template BossHoopPrefab::Boss(const nlohmann::json& description,
                                      const engine::Template& player) {
  const PrefabData data("Boss Hoop", description);
  const PrefabData boss("Boss", data.Section("boss"));
  std::vector<float> range = boss.Floats("hitRateRange", 0.0f, 0.0f, 1.0f);
  // An absent range falls back silently, one of the wrong length, such as [0.5], with a warning.
  // Either way range[0] and range[1] exist below.
  if (range.size() != 2) {
    if (boss.Has("hitRateRange"))
      engine::LogWarning("prefab 'Boss': hitRateRange takes two numbers; using 0.2 to 0.8");
    range = {0.2f, 0.8f};
  }
  const std::vector<float> heights = boss.Floats("targetHeight", 0.0f, -100.0f, 100.0f);
  return engine::Template(player.Name(), [=](engine::SceneObject& root) {
    player.Build(root);
    auto& rule = root.AddComponent<BossThrow>();
    rule.hitRateRange = RangeFloat(range[0], range[1]);
    rule.targetHeight = heights;
  });
}

}  // namespace content
