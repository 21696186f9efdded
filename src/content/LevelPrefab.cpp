#include "content/LevelPrefab.h"

#include <algorithm>

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerCameraFollow.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/BotRubberbanding.h"

namespace content {

engine::Template LevelPrefab::Build(const nlohmann::json& description, const LevelPieces& pieces) {
  const PrefabData data("Level", description);
  const float initYOffset = data.Float("initYOffset", Level::kDefaultInitYOffset, 0.0f, 100.0f);
  const int parts = data.Int("parts", 3, 1, kMaxParts);
  const float partSpacing = data.Float("partSpacing", 12.0f, 1.0f, 200.0f);
  const engine::Color floorColor = data.Color("floorColor", {0.55f, 0.85f, 0.45f});
  std::vector<float> alone = data.Floats("userAloneDuration", 0.0f, 0.0f, 600.0f);
  if (alone.size() != 2) alone = {4.0f, 8.0f};
  const bool rubberbanding = data.Bool("rubberbanding", true);

  return engine::Template(data.String("name", "Level"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& level = root.AddComponent<Level>();
    level.SetInitYOffset(initYOffset);
    level.SetUserPlayerTemplate(pieces.userPlayer);
    level.SetBotPlayerTemplates(pieces.botPlayers);

    // The level parts first: they are siblings in track order, the first at index 0.
    for (int i = 0; pieces.levelPart && i < parts; ++i) {
      engine::SceneObject& part = scene.Instantiate(pieces.levelPart, &root);
      part.GetTransform().SetLocalPosition({0.0f, 0.0f, partSpacing * static_cast<float>(i)});
    }

    float length = partSpacing * static_cast<float>(parts) + 20.0f;
    if (pieces.finishPart) {
      const int before = pieces.levelPart ? parts : 0;
      engine::SceneObject& finish = scene.Instantiate(pieces.finishPart, &root);
      finish.GetTransform().SetLocalPosition(
          {0.0f, 0.0f, partSpacing * static_cast<float>(before)});
      // The finish reaches further than an ordinary part: its podium stands past the hoops.
      length += partSpacing + kFinishReach;
    }
    const glm::vec3 floorSize(pieces.courseWidth + 10.0f, 1.0f, length);
    engine::SceneObject& floor = scene.CreateObject("Floor", &root);
    floor.GetTransform().SetLocalPosition({0.0f, -0.5f, length * 0.5f - 10.0f});
    floor.AddComponent<engine::BoxCollider>().SetSize(floorSize);
    LowPolyLook::AddMesh(floor, "Floor Mesh", engine::Primitives::Box(floorSize), floorColor);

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
