#include "content/HoopPrefab.h"

#include <algorithm>

#include "content/BallPrefab.h"
#include "content/HoopAssistancePrefab.h"
#include "content/HoopDressing.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/SkinnedLook.h"
#include "gameplay/GameLayers.h"
#include "gameplay/GoalTrigger.h"
#include "gameplay/GoalTriggerPart.h"
#include "gameplay/HoopBase.h"
#include "monetisation/HoopAdTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/BasketballHoop.h"
#include "skins/SceneSkinTags.h"

namespace content {

using Tags = Hypercasual::Core::SceneSkinTags;

GoalTriggerPart& HoopPrefab::AddGoalVolume(engine::SceneObject& goal, const char* name,
                                           const glm::vec3& center, const glm::vec3& size) {
  engine::SceneObject& volume = goal.GetScene().CreateObject(name, &goal);
  volume.SetLayer(GameLayers::Hoop);
  volume.GetTransform().SetLocalPosition(center);
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(true);
  return volume.AddComponent<GoalTriggerPart>();
}

engine::Template HoopPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Hoop", description);
  const float rimRadius = data.Float("rimRadius", 0.42f, 0.15f, 2.0f);
  const float tubeRadius = data.Float("tubeRadius", 0.04f, 0.01f, 0.2f);
  const int segments = data.Int("rimSegments", 16, 3, 64);
  const float rimBounciness = data.Float("rimBounciness", 0.5f, 0.0f, 1.0f);
  const float triggerHeight = data.Float("triggerHeight", 0.3f, kMinTriggerHeight, 2.0f);
  const float triggerGap = data.Float("triggerGap", kDefaultTriggerGap, kMinTriggerGap, 3.0f);
  const float triggerReach = data.Float("triggerReach", kDefaultTriggerReach, 0.0f, 5.0f);
  const glm::vec3 boardSize = data.Vec3("backboardSize", {1.8f, 1.2f, 0.08f}, 10.0f);
  const float boardBounciness = data.Float("backboardBounciness", 0.4f, 0.0f, 1.0f);
  const float poleHeight = data.Float("poleHeight", 7.8f, 0.0f, 100.0f);
  const engine::Color rimColor = data.Color("rimColor", {1.0f, 0.35f, 0.1f});
  const engine::Color boardColor = data.Color("boardColor", {0.97f, 0.97f, 1.0f});
  const engine::Color poleColor = data.Color("poleColor", {0.25f, 0.3f, 0.45f});
  const bool boardValid = boardSize.x > 0 && boardSize.y > 0 && boardSize.z > 0;
  const HoopDressing dressing = HoopDressing::Read(description, rimRadius, rimColor);
  const HoopAssistancePrefab::Settings assistance = HoopAssistancePrefab::Read(description);

  return engine::Template(data.String("name", "Hoop"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    root.AddComponent<HoopBase>();
    // Arms itself only on the user's lane, in the cohorts that ask for hoop interstitials.
    root.AddComponent<HoopAdTrigger>();
    engine::SceneObject& model = scene.CreateObject("Model", &root);
    model.AddComponent<BasketballHoop>();

    engine::SceneObject& rim = scene.CreateObject("Rim", &model);
    rim.SetLayer(GameLayers::Hoop);
    auto& ring = rim.AddComponent<engine::CompoundCollider>();
    ring.AddRing(glm::vec3(0.0f), rimRadius, tubeRadius, segments);
    ring.SetBounciness(rimBounciness);
    // Drawn thicker than it collides, so that it reads from the thrower's place.
    engine::SceneObject& rimMesh =
        LowPolyLook::AddMesh(rim, "Rim Mesh",
                             engine::Primitives::Torus(rimRadius, tubeRadius * kRimLookThickness,
                                                       std::max(segments, 24), 8),
                             rimColor);
    SkinnedLook::Renderer(rimMesh, Tags::HoopRim());

    // The board stands just behind the rim, most of it above.
    const glm::vec3 boardSizeUsed = boardValid ? boardSize : glm::vec3(1.8f, 1.2f, 0.08f);
    const glm::vec3 boardCenter(0.0f, boardSizeUsed.y * 0.35f,
                                rimRadius + tubeRadius + 0.1f + boardSizeUsed.z * 0.5f);
    engine::SceneObject& board = scene.CreateObject("Backboard", &model);
    board.SetLayer(GameLayers::Hoop);
    board.GetTransform().SetLocalPosition(boardCenter);
    auto& boardBox = board.AddComponent<engine::BoxCollider>();
    boardBox.SetSize(boardSizeUsed);
    boardBox.SetBounciness(boardBounciness);
    engine::SceneObject& boardMesh = LowPolyLook::AddMesh(
        board, "Backboard Mesh", engine::Primitives::Box(boardSizeUsed), boardColor);
    SkinnedLook::Renderer(boardMesh, Tags::Backboard());
    dressing.AddTo({&model, &rim, &rimMesh, &board, &boardMesh, boardCenter, boardSizeUsed});

    if (poleHeight > 0) {
      const float poleRadius = 0.08f;
      SkinnedLook::Renderer(
          LowPolyLook::AddMesh(
              model, "Pole", engine::Primitives::Cylinder(poleRadius, poleHeight, 8), poleColor,
              {0.0f, -poleHeight * 0.5f, boardCenter.z + boardSizeUsed.z * 0.5f + poleRadius}),
          Tags::HoopPole());
    }

    // Inside the rim, clear of a ball that rolls over it or drops just outside: to touch a
    // volume a ball's centre must be as far inside as one that passes the rim cleanly.
    const float halfWidth = std::max(rimRadius - tubeRadius - BallPrefab::kDefaultRadius, 0.05f);
    engine::SceneObject& goal = scene.CreateObject("Goal", &model);
    auto& trigger = goal.AddComponent<GoalTrigger>();
    // The upper volume floats a whole gap above the lower one, so that a ball rising through the
    // ring leaves the lower volume before it meets the upper one. A throw comes down so flat that
    // at that height it is still in front of the rim: the volume reaches forward, towards the
    // thrower, and back to the board, down which a ball may drop in. The lower volume sits just
    // under the rim.
    const float botTop = -kBotDepth;
    const float front = -std::max(triggerReach, halfWidth);
    const float back = boardCenter.z - boardSizeUsed.z * 0.5f;
    trigger.SetTop(&AddGoalVolume(
        goal, "Top", {0.0f, botTop + triggerGap + triggerHeight * 0.5f, (front + back) * 0.5f},
        {halfWidth * 2.0f, triggerHeight, back - front}));
    trigger.SetBot(&AddGoalVolume(goal, "Bot", {0.0f, botTop - triggerHeight * 0.5f, 0.0f},
                                  {halfWidth * 2.0f, triggerHeight, halfWidth * 2.0f}));

    dressing.AddGoalFlash(rimMesh, trigger);

    HoopAssistancePrefab::AddTo(model, {&rim, &board}, trigger,
                                {rimRadius, halfWidth, botTop - triggerHeight, back}, assistance);
  });
}

}  // namespace content
