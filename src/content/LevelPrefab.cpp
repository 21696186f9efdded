#include "content/LevelPrefab.h"

#include <algorithm>
#include <string>

#include "content/FreezeRVPrefab.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/RoadsidePrefab.h"
#include "content/SkinnedLook.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerCameraFollow.h"
#include "gameplay/TwoLanes.h"
#include "generation/AmountGenerationModifier.h"
#include "generation/DefaultCollector.h"
#include "generation/DefaultGenerator.h"
#include "generation/DefaultProvider.h"
#include "generation/DoublePointInterval.h"
#include "generation/GenerationManager.h"
#include "generation/GenerationManagerCountModifier.h"
#include "generation/NumberOfTemplatesSetter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/BotRubberbanding.h"
#include "skins/SceneSkinTags.h"

namespace content {
namespace {

// The piece the chain lays: the level part with an ending one part spacing ahead, where the next
// one begins.
engine::Template Spaced(const engine::Template& levelPart, float partSpacing) {
  if (!levelPart) return {};
  return engine::Template(levelPart.Name(), [levelPart, partSpacing](engine::SceneObject& root) {
    levelPart.Build(root);
    root.GetScene()
        .CreateObject(std::string(DoublePointInterval::DEFAULT_ENDING_POINT_NAME), &root)
        .GetTransform()
        .SetLocalPosition({0.0f, 0.0f, partSpacing});
  });
}

// The level parts of one layout, laid in track order by a generation chain under `parent`: as
// many as the template names, or as many as the level number asks for, then the finish part.
// The parts are siblings under the chain's root (the first at index 0), the finish last.
void AddPartChain(engine::SceneObject& parent, const LaneLayout& layout, PartCount count, int parts,
                  float partSpacing) {
  engine::SceneObject& chain = parent.GetScene().CreateObject("Level Parts", &parent);
  auto& provider = chain.AddComponent<DefaultProvider>();
  if (engine::Template piece = Spaced(layout.levelPart, partSpacing)) provider.SetPieces({piece});
  // The same level number always lays the same parts.
  provider.SetKeepSameLevels(true);
  chain.AddComponent<DefaultCollector>();
  chain.AddComponent<DefaultGenerator>();
  auto& manager = chain.AddComponent<GenerationManager>();
  manager.SetProvider(&provider);
  manager.SetFinishTemplate(layout.finishPart);
  auto& amount = chain.AddComponent<AmountGenerationModifier>();
  amount.SetGenerateFinish(static_cast<bool>(layout.finishPart));
  if (!layout.levelPart) {
    amount.SetNumberOfTemplates(0);
  } else if (count == PartCount::ByLevel) {
    chain.AddComponent<NumberOfTemplatesSetter>();
  } else if (count == PartCount::EveryFourLevels) {
    chain.AddComponent<GenerationManagerCountModifier>();
  } else {
    amount.SetNumberOfTemplates(parts);
  }
}

}  // namespace

engine::Template LevelPrefab::Build(const nlohmann::json& description, const LevelPieces& pieces) {
  const PrefabData data("Level", description);
  const float initYOffset = data.Float("initYOffset", Level::kDefaultInitYOffset, 0.0f, 100.0f);
  // Named by the template, or chosen by the level number when the level is made.
  const PartCount count = pieces.partCount;
  const int parts = count == PartCount::Named ? data.Int("parts", 3, 0, kMaxParts) : 0;
  const int mostParts = count == PartCount::Named ? parts : kMaxChosenParts;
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
      AddPartChain(three, threeLanes, count, parts, partSpacing);
      AddPartChain(two, pieces.twoLanes, count, parts, partSpacing);
      courseWidth = std::max(courseWidth, pieces.twoLanes.courseWidth);
    } else {
      AddPartChain(root, threeLanes, count, parts, partSpacing);
    }

    // Long enough for the most parts the level can get; the next level begins past it.
    float length = partSpacing * static_cast<float>(mostParts) + 2.0f * kRunUp;
    // The finish reaches further than an ordinary part: its podium stands past the hoops.
    if (pieces.finishPart) length += partSpacing + kFinishReach;
    const glm::vec3 floorSize(courseWidth + 10.0f, 1.0f, length);
    engine::SceneObject& floor = scene.CreateObject("Floor", &root);
    floor.GetTransform().SetLocalPosition({0.0f, -0.5f, length * 0.5f - kRunUp});
    floor.AddComponent<engine::BoxCollider>().SetSize(floorSize);
    SkinnedLook::Renderer(
        LowPolyLook::AddMesh(floor, "Floor Mesh", engine::Primitives::Box(floorSize), floorColor),
        Hypercasual::Core::SceneSkinTags::Floor());

    RoadsidePrefab::Add(root, {0.0f, 0.0f, -kRunUp}, length, courseWidth);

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

    // The rewarded freeze of the bots; it removes itself outside its cohort.
    FreezeRVPrefab::Add(root);
  });
}

}  // namespace content
