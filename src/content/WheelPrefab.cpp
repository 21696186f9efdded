/*
 * Turns a JSON description into a template for the score wheel and mounts that template on a
 * finish part. Build reads the numbers first and hands them to a builder that lays out the
 * trampoline point, the hub, the ring, the board and the shot indicators. Attach instantiates the
 * set, finds the point and the indicators again by name, and passes them to a WheelFinish added
 * next to the existing finish. Lengths along the track run on +z from the finish part, and the
 * wheel's face looks back along -z.
 */
#include "content/WheelPrefab.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "race/Finish.h"
#include "race/WheelFinish.h"
#include "race/WheelPart.h"

namespace content {
namespace {

using engine::Color;

// Build names the objects with these two constants and Attach finds them by the same ones. If the
// two sides differ, the wheel finish gets no landing point and no shot balls.
constexpr std::string_view kTrampolinePoint = "Finish Trampoline";
constexpr std::string_view kShots = "Shots";
constexpr float kSegmentDepth = 0.3f;

// The bigger the number, the hotter the colour.
Color ColorOf(int multiplier) {
  static const Color palette[] = {Color::FromBytes(90, 200, 250), Color::FromBytes(52, 199, 89),
                                  Color::FromBytes(255, 149, 0), Color::FromBytes(255, 45, 85),
                                  Color::FromBytes(175, 82, 222)};
  // Multipliers of 2 or less take the first colour and 6 or more the last, so 3 gives index 1 and
  // 9 gives index 4.
  const auto index = static_cast<std::size_t>(std::clamp(multiplier - 2, 0, 4));
  return palette[index];
}

// Serves both the hub and the ring. `position` is relative to the wheel's middle, `turn` is in
// radians about z, and `size` is measured before the turn.
void AddSegment(engine::SceneObject& wheel, const std::string& name, int multiplier,
                const glm::vec3& position, float turn, const glm::vec3& size) {
  engine::SceneObject& segment = wheel.GetScene().CreateObject(name, &wheel);
  segment.SetLayer(GameLayers::Hoop);  // balls strike it, players pass
  segment.GetTransform().SetLocalPosition(position);
  segment.GetTransform().SetLocalRotation(glm::angleAxis(turn, glm::vec3(0.0f, 0.0f, 1.0f)));
  segment.AddComponent<engine::BoxCollider>().SetSize(size);
  auto& part = segment.AddComponent<WheelPart>();
  part.SetMultiplier(multiplier);
  part.SetColor(ColorOf(multiplier));
  // The mesh is 4% smaller than the collider, which shows a thin gap between neighbours while
  // balls still strike the full box.
  LowPolyLook::AddMesh(segment, "Segment Mesh", engine::Primitives::Box(size * 0.96f),
                       ColorOf(multiplier));
  // The number stands on the segment's face, upright whatever the segment's turn.
  engine::SceneObject& label = wheel.GetScene().CreateObject("Segment Label", &segment);
  // Puts the number just in front of the face on the players' side: a depth of 0.3 gives z = -0.2,
  // clear of the mesh.
  label.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.5f * size.z - 0.05f});
  auto& text = label.AddComponent<engine::WorldText>();
  text.SetText(fmt::format("x{}", multiplier));
  // Follows the shorter side so the number fits: the default hub, 1.26 square, gets a height of
  // about 0.57. The limits keep it readable on tiny segments and modest on huge ones.
  text.SetHeight(std::clamp(std::min(size.x, size.y) * 0.45f, 0.2f, 1.0f));
  text.SetBold(true);
  text.SetOutlineWidth(0.08f);
  text.SetOutlineColor(Color::FromBytes(30, 30, 40));
}

std::vector<int> RingMultipliers(const PrefabData& data) {
  std::vector<int> ring = {2, 3, 2, 4, 2, 3, 2, 4};
  if (!data.Has("multipliers")) return ring;
  const std::vector<float> listed =
      data.Floats("multipliers", 2.0f, 1.0f, static_cast<float>(WheelPart::kMaxMultiplier));
  // A list of the wrong length is dropped whole, not cut or padded, and the default ring of eight
  // is used.
  if (listed.size() < 2 || listed.size() > static_cast<std::size_t>(WheelPrefab::kMaxSegments)) {
    engine::LogWarning("prefab '{}': multipliers takes 2 to {} numbers; using the defaults",
                       data.Prefab(), WheelPrefab::kMaxSegments);
    return ring;
  }
  ring.clear();
  // Segments hold whole multipliers, so fractions go to the nearest one: 2.6 becomes 3.
  for (const float m : listed)
    ring.push_back(static_cast<int>(std::lround(m)));
  return ring;
}

}  // namespace

engine::Template WheelPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Wheel", description);
  const int shots = data.Int("shots", 3, 1, kMaxShots);
  const float trampolineDistance = data.Float("trampolineDistance", 10.0f, 0.0f, 200.0f);
  const float wheelDistance = data.Float("wheelDistance", 6.5f, 1.0f, 50.0f);
  const float wheelHeight = data.Float("wheelHeight", 4.5f, 0.0f, 50.0f);
  const float radius = data.Float("wheelRadius", 2.5f, 0.5f, 20.0f);
  // The hub may take at most 80% of the radius, because a ring segment's length is radius minus
  // hubRadius and must stay positive. With wheelRadius 0.5 the default hub shrinks from 0.7 to
  // 0.4, leaving segments 0.1 long.
  const float hubRadius = std::min(data.Float("hubRadius", 0.7f, 0.1f, 20.0f), radius * 0.8f);
  const int hubMultiplier = data.Int("hubMultiplier", 5, 1, WheelPart::kMaxMultiplier);
  const std::vector<int> ring = RingMultipliers(data);
  const Color boardColor = data.Color("boardColor", Color::FromBytes(40, 40, 60));

  // The builder runs after Build has returned, so it captures the values by copy and keeps no hold
  // on the JSON.
  return engine::Template(data.String("name", "Score Finish"), [=](engine::SceneObject& root) {
    // Shown only to a winning user.
    root.SetActive(false);
    engine::Scene& scene = root.GetScene();
    // An empty marker; Attach hangs the trampoline under it.
    engine::SceneObject& point = scene.CreateObject(std::string(kTrampolinePoint), &root);
    point.GetTransform().SetLocalPosition({0.0f, 0.0f, trampolineDistance});

    engine::SceneObject& wheel = scene.CreateObject("Wheel", &root);
    wheel.GetTransform().SetLocalPosition({0.0f, wheelHeight, trampolineDistance + wheelDistance});
    // The hub is a square box, 0.1 deeper than the ring and on the same centre, so its face stands
    // 0.05 in front of the segments.
    AddSegment(wheel, "Hub", hubMultiplier, glm::vec3(0.0f), 0.0f,
               {hubRadius * 1.8f, hubRadius * 1.8f, kSegmentDepth + 0.1f});
    // Radius of the circle that the segments' centres lie on: 1.6 with the defaults.
    const float middle = 0.5f * (radius + hubRadius);
    // Each segment gets an equal share of that circle less 5% for a gap: with eight segments, 2π ×
    // 1.6 / 8 × 0.95, about 1.19.
    const float width =
        2.0f * std::numbers::pi_v<float> * middle / static_cast<float>(ring.size()) * 0.95f;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      // From the top, clockwise as the players see it (they look along +z).
      const float angle = std::numbers::pi_v<float> * 0.5f + 2.0f * std::numbers::pi_v<float> *
                                                                 static_cast<float>(i) /
                                                                 static_cast<float>(ring.size());
      // Turning the box by its own angle points its x side outward from the hub, so size x is the
      // radial length and size y the width along the ring. The first segment, at π/2, lands at (0,
      // middle).
      AddSegment(wheel, "Segment " + std::to_string(i + 1), ring[i],
                 {middle * std::cos(angle), middle * std::sin(angle), 0.0f}, angle,
                 {radius - hubRadius, width, kSegmentDepth});
    }
    // Behind the segments: balls that slip between them drop to the floor, none flies on.
    engine::SceneObject& board = scene.CreateObject("Wheel Board", &wheel);
    board.SetLayer(GameLayers::Hoop);
    // The board's front face comes to z = 0.2, level with the hub's back and 0.05 behind the
    // ring's.
    board.GetTransform().SetLocalPosition({0.0f, 0.0f, kSegmentDepth});
    // Wider than the wheel: 6.0 a side for a wheel 5.0 across, which leaves 0.5 beyond the ring at
    // each side.
    const glm::vec3 boardSize(radius * 2.4f, radius * 2.4f, 0.2f);
    board.AddComponent<engine::BoxCollider>().SetSize(boardSize);
    LowPolyLook::AddMesh(board, "Board Mesh", engine::Primitives::Box(boardSize), boardColor);

    engine::SceneObject& indicators = scene.CreateObject(std::string(kShots), &root);
    // The board reaches 1.2 radii above the wheel's middle, so the row hangs 0.6 over its top
    // edge, at height 8.1 with the defaults.
    indicators.GetTransform().SetLocalPosition(
        {0.0f, wheelHeight + radius * 1.2f + 0.6f, trampolineDistance + wheelDistance});
    for (int i = 0; i < shots; ++i) {
      // Centres the row on the track: three shots stand at -0.7, 0 and 0.7, two at -0.35 and 0.35.
      const float x = 0.7f * (static_cast<float>(i) - 0.5f * static_cast<float>(shots - 1));
      LowPolyLook::AddMesh(indicators, "Shot " + std::to_string(i + 1),
                           engine::Primitives::Sphere(0.25f), Color::FromBytes(255, 149, 0),
                           {x, 0.0f, 0.0f});
    }
  });
}

void WheelPrefab::Attach(engine::SceneObject& finishPart, Finish& finish,
                         const engine::Template& wheel, const engine::Template& trampoline) {
  engine::Scene& scene = finishPart.GetScene();
  engine::SceneObject& set = scene.Instantiate(wheel, &finishPart);
  engine::SceneObject* point = set.FindChild(kTrampolinePoint);
  // Without a trampoline template the point stays empty, but the wheel finish still receives it
  // below.
  if (point && trampoline) scene.Instantiate(trampoline, point);

  // The component goes on the finish's own object, outside the set, which starts inactive.
  auto& wheelFinish = finish.Object().AddComponent<WheelFinish>();
  if (const engine::SceneObject* indicators = set.FindChild(kShots)) {
    // Every direct child of the row counts as one shot ball, in the order Build made them, so
    // nothing else should be parented there.
    for (std::size_t i = 0; i < indicators->ChildCount(); ++i)
      wheelFinish.uiBalls.emplace_back(indicators->Child(i));
  }
  wheelFinish.finishTrampoline = point;
  // These are taken from `finish` at this moment, so its camera, delay and places must be set
  // before Attach is called.
  wheelFinish.virtualCamera = finish.VirtualCamera();
  wheelFinish.levelCompleteDelay = finish.LevelCompleteDelay();
  wheelFinish.playerReferencePoints = finish.PlayerReferencePoints();
  wheelFinish.podium = finishPart.FindChild("Podium");
  wheelFinish.scoreFinish = &set;
  finish.SetGivesWayToWheel(true);
}

}  // namespace content
