#include "content/LevelPrefab.h"

#include <algorithm>

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerCameraFollow.h"
#include "gameplay/TwoLanes.h"
#include "generation/DoublePointInterval.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/BotRubberbanding.h"

namespace content {
namespace {

// The level parts in track order as siblings under `parent` (the first at index 0), then the
// finish part.
void LayParts(engine::SceneObject& parent, const LaneLayout& layout, int parts, float partSpacing) {
  engine::Scene& scene = parent.GetScene();
  for (int i = 0; layout.levelPart && i < parts; ++i) {
    engine::SceneObject& part = scene.Instantiate(layout.levelPart, &parent);
    part.GetTransform().SetLocalPosition({0.0f, 0.0f, partSpacing * static_cast<float>(i)});
  }
  if (layout.finishPart) {
    const int before = layout.levelPart ? parts : 0;
    engine::SceneObject& finish = scene.Instantiate(layout.finishPart, &parent);
    finish.GetTransform().SetLocalPosition({0.0f, 0.0f, partSpacing * static_cast<float>(before)});
  }
}

}  // namespace

engine::Template LevelPrefab::Build(const nlohmann::json& description, const LevelPieces& pieces) {
  const PrefabData data("Level", description);
  const float initYOffset = data.Float("initYOffset", Level::kDefaultInitYOffset, 0.0f, 100.0f);
  const int parts = data.Int("parts", 3, 1, kMaxParts);
  const float partSpacing = data.Float("partSpacing", 12.0f, 1.0f, 200.0f);
  const engine::Color floorColor = data.Color("floorColor", {0.55f, 0.85f, 0.45f});
  std::vector<float> alone = data.Floats("userAloneDuration", 0.0f, 0.0f, 600.0f);
  if (alone.size() != 2) alone = {4.0f, 8.0f};
  const bool rubberbanding = data.Bool("rubberbanding", true);
  const LaneLayout threeLanes{pieces.levelPart, pieces.finishPart, pieces.courseWidth};
  const bool hasTwoLanes = static_cast<bool>(pieces.twoLanes.levelPart);

  return engine::Template(data.String("name", "Level"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& level = root.AddComponent<Level>();
    level.SetInitYOffset(initYOffset);
    level.SetUserPlayerTemplate(pieces.userPlayer);
    level.SetBotPlayerTemplates(pieces.botPlayers);

    float courseWidth = pieces.courseWidth;
    if (hasTwoLanes) {
      // Added before the layouts, so the hidden one is switched off before its parts wake.
      auto& switcher = root.AddComponent<TwoLanes>();
      engine::SceneObject& three = scene.CreateObject("Three Lanes", &root);
      engine::SceneObject& two = scene.CreateObject("Two Lanes", &root);
      switcher.SetThreeLanes(&three);
      switcher.SetTwoLanes(&two);
      LayParts(three, threeLanes, parts, partSpacing);
      LayParts(two, pieces.twoLanes, parts, partSpacing);
      courseWidth = std::max(courseWidth, pieces.twoLanes.courseWidth);
    } else {
      LayParts(root, threeLanes, parts, partSpacing);
    }

    float length = partSpacing * static_cast<float>(parts) + 2.0f * kRunUp;
    // The finish reaches further than an ordinary part: its podium stands past the hoops.
    if (pieces.finishPart) length += partSpacing + kFinishReach;
    const glm::vec3 floorSize(courseWidth + 10.0f, 1.0f, length);
    engine::SceneObject& floor = scene.CreateObject("Floor", &root);
    floor.GetTransform().SetLocalPosition({0.0f, -0.5f, length * 0.5f - kRunUp});
    floor.AddComponent<engine::BoxCollider>().SetSize(floorSize);
    LowPolyLook::AddMesh(floor, "Floor Mesh", engine::Primitives::Box(floorSize), floorColor);

    // The next level begins where this one's floor ends.
    scene.CreateObject(std::string(DoublePointInterval::DEFAULT_BEGINNING_POINT_NAME), &root)
        .GetTransform()
        .SetLocalPosition({0.0f, 0.0f, -kRunUp});
    scene.CreateObject(std::string(DoublePointInterval::DEFAULT_ENDING_POINT_NAME), &root)
        .GetTransform()
        .SetLocalPosition({0.0f, 0.0f, length - kRunUp});

    // What the game's camera follows: the user's player, without the bounces.
    scene.CreateObject("Camera Anchor", &root).AddComponent<PlayerCameraFollow>();

    if (rubberbanding) {
      scene.CreateObject("Rubberbanding", &root)
          .AddComponent<BotRubberbanding>()
          .SetUserAloneDurationRange(
              RangeFloat(std::min(alone[0], alone[1]), std::max(alone[0], alone[1])));
    }
  });
}

}  // namespace content
