/*
 * Builds the tubes finish, in which a ball thrown into a tube's mouth comes out over a cup with a
 * multiplier. Build checks the description and returns a template holding a trampoline point,
 * several layouts of tubes and one row of cups that the layouts share; the root and the layouts
 * start inactive. Attach then places an instance under a finish object, puts a trampoline on the
 * point and fills in a TubesFinish from the finish's own settings. Tubes refer to cups by index,
 * so the cup count has to be known before the layouts are read.
 */
#include "content/TubesPrefab.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "gameplay/GameLayers.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "platform/spline/Spline.h"
#include "platform/spline/TubeGenerator.h"
#include "race/Finish.h"
#include "race/TubeCup.h"
#include "race/TubeCups.h"
#include "race/TubeGoalTrigger.h"
#include "race/TubeGoalTriggerPart.h"
#include "race/TubeTrigger.h"
#include "race/TubesFinish.h"
#include "race/TubesSelector.h"

namespace content {
namespace {

using engine::Color;
using nlohmann::json;

// Build names the point with this and Attach finds it by the same name, so both must keep using
// the constant.
constexpr std::string_view kTubesTrampolinePoint = "Finish Trampoline";
constexpr float kCupInner = 1.2f;
constexpr float kCupWall = 0.12f;
constexpr float kCupHeight = 1.2f;
constexpr float kFloorThickness = 0.1f;

struct TubeLayout {
  float mouth = 6.0f;  // distance from the trampoline
  // Index into the row of cups, counted from 0 at the lowest x.
  int cup = 0;
};
using Layout = std::vector<TubeLayout>;

// Every index stays within the row for any count from 1 up. Five cups give the targets 0, 2, 4,
// then 3, 1, 2, then 4, 0; a single cup gives 0 throughout. Mouths in one layout are 1.2 apart,
// just more than the 1.1 a tube of the default radius measures across.
std::vector<Layout> DefaultLayouts(int cups) {
  const int last = cups - 1;
  const int middle = cups / 2;
  return {
      {{5.0f, 0}, {6.2f, middle}, {7.4f, last}},
      {{5.0f, std::max(last - 1, 0)}, {6.2f, std::min(1, last)}, {7.4f, middle}},
      {{5.6f, last}, {6.8f, 0}},
  };
}

// Fits the five-number patterns to the row by cutting them short or starting over: the first
// becomes 2, 3, 5 for three cups and 2, 3, 5, 3, 2, 2, 3 for seven.
std::vector<std::vector<int>> DefaultPatterns(int cups) {
  const std::vector<std::vector<int>> five = {{2, 3, 5, 3, 2}, {2, 2, 4, 10, 3}, {3, 5, 2, 2, 4}};
  std::vector<std::vector<int>> patterns;
  for (const auto& pattern : five) {
    std::vector<int> sized;
    for (int i = 0; i < cups; ++i)
      sized.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    patterns.push_back(std::move(sized));
  }
  return patterns;
}

// A list of layouts, each a list of tubes; anything malformed falls back to the defaults whole.
std::vector<Layout> ReadLayouts(const PrefabData& data, const json& description, int cups) {
  if (!data.Has("layouts")) return DefaultLayouts(cups);
  // Relies on the check above, since operator[] on a const json cannot add a missing key.
  const json& list = description["layouts"];
  std::string problem;
  std::vector<Layout> layouts;
  if (!list.is_array() || list.empty() || list.size() > TubesPrefab::kMaxLayouts) {
    problem = "takes 1 to 8 layouts";
  }
  // The first problem ends the loop, and a list that failed the check above is not walked at all.
  // The limits are written out in the messages, so they have to change together with kMaxLayouts
  // and kMaxTubes.
  for (std::size_t i = 0; problem.empty() && i < list.size(); ++i) {
    const json& tubes = list[i];
    if (!tubes.is_array() || tubes.empty() || tubes.size() > TubesPrefab::kMaxTubes) {
      problem = "layout " + std::to_string(i + 1) + " takes 1 to 4 tubes";
      break;
    }
    Layout layout;
    for (const json& tube : tubes) {
      const json* mouth = tube.is_object() && tube.contains("mouth") ? &tube["mouth"] : nullptr;
      const json* cup = tube.is_object() && tube.contains("cup") ? &tube["cup"] : nullptr;
      // The order matters: null pointers and wrong types are ruled out first, because get throws
      // on a value that is not a number. The cup must be an integer from 0 to cups - 1, as Build
      // turns it straight into a position.
      if (!mouth || !cup || !mouth->is_number() || !cup->is_number_integer() ||
          mouth->get<float>() < 1.0f || mouth->get<float>() > 50.0f || cup->get<int>() < 0 ||
          cup->get<int>() >= cups) {
        problem = "layout " + std::to_string(i + 1) +
                  " has a tube that is not {\"mouth\": 1..50, \"cup\": a cup's index}";
        break;
      }
      layout.push_back({mouth->get<float>(), cup->get<int>()});
    }
    // After a bad tube this still stores the partial layout, which does no harm because the whole
    // list is then dropped for the defaults.
    layouts.push_back(std::move(layout));
  }
  if (problem.empty()) return layouts;
  engine::LogWarning("prefab '{}': layouts {}; using the defaults", data.Prefab(), problem);
  return DefaultLayouts(cups);
}

// As with the layouts, one bad entry rejects the whole list. A pattern may be longer than the row
// and keeps its extra numbers, but those are checked against the range too.
std::vector<std::vector<int>> ReadPatterns(const PrefabData& data, const json& description,
                                           int cups) {
  if (!data.Has("patterns")) return DefaultPatterns(cups);
  const json& list = description["patterns"];
  bool good = list.is_array() && !list.empty() && list.size() <= TubesPrefab::kMaxPatterns;
  std::vector<std::vector<int>> patterns;
  for (std::size_t i = 0; good && i < list.size(); ++i) {
    const json& numbers = list[i];
    good = numbers.is_array() && numbers.size() >= static_cast<std::size_t>(cups);
    std::vector<int> pattern;
    for (std::size_t k = 0; good && k < numbers.size(); ++k) {
      good = numbers[k].is_number_integer() && numbers[k].get<int>() >= 1 &&
             numbers[k].get<int>() <= TubeCup::kMaxMultiplier;
      if (good) pattern.push_back(numbers[k].get<int>());
    }
    patterns.push_back(std::move(pattern));
  }
  if (good) return patterns;
  engine::LogWarning(
      "prefab '{}': patterns takes lists of at least {} numbers 1..{} (one per cup); using the "
      "defaults",
      data.Prefab(), cups, TubeCup::kMaxMultiplier);
  return DefaultPatterns(cups);
}

// Adds one trigger slab of the goal, reaching from bottom to top in the cup's own heights, and
// returns its part so that the caller can link it to the detector.
TubeGoalTriggerPart& AddCupVolume(engine::SceneObject& goal, const char* name, float bottom,
                                  float top, float width) {
  engine::SceneObject& volume = goal.GetScene().CreateObject(name, &goal);
  volume.SetLayer(GameLayers::Hoop);
  volume.GetTransform().SetLocalPosition({0.0f, 0.5f * (bottom + top), 0.0f});
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.SetSize({width, top - bottom, width});
  box.SetIsTrigger(true);
  return volume.AddComponent<TubeGoalTriggerPart>();
}

// The collider and the mesh are made from the same size, so what the ball hits matches what is
// seen.
void AddCupSolid(engine::SceneObject& cup, const std::string& name, const glm::vec3& centre,
                 const glm::vec3& size, const Color& color) {
  engine::SceneObject& solid = cup.GetScene().CreateObject(name, &cup);
  solid.SetLayer(GameLayers::Hoop);  // balls strike it, players pass
  solid.GetTransform().SetLocalPosition(centre);
  solid.AddComponent<engine::BoxCollider>().SetSize(size);
  LowPolyLook::AddMesh(solid, name + " Mesh", engine::Primitives::Box(size), color);
}

// An open box on the floor with its goal detector: in through the rim, out at the bottom.
void AddCup(engine::SceneObject& row, int index, const glm::vec3& position, const Color& color) {
  engine::Scene& scene = row.GetScene();
  engine::SceneObject& cup = scene.CreateObject("Cup " + std::to_string(index + 1), &row);
  cup.GetTransform().SetLocalPosition(position);
  // With the constants above, the cup is 1.2 + 0.24 = 1.44 wide outside, and the wall centres lie
  // 0.66 from the middle, putting their faces at 0.60 and 0.72.
  const float outer = kCupInner + 2.0f * kCupWall;
  const float side = 0.5f * (kCupInner + kCupWall);
  // Every second cup is a little lighter, so neighbours can be told apart.
  const Color wall = Color::Lerp(color, Color::White(), 0.15f * static_cast<float>(index % 2));
  AddCupSolid(cup, "Floor", {0.0f, 0.5f * kFloorThickness, 0.0f}, {outer, kFloorThickness, outer},
              wall);
  AddCupSolid(cup, "Wall Left", {-side, 0.5f * kCupHeight, 0.0f}, {kCupWall, kCupHeight, outer},
              wall);
  AddCupSolid(cup, "Wall Right", {side, 0.5f * kCupHeight, 0.0f}, {kCupWall, kCupHeight, outer},
              wall);
  // The front and back walls are only as wide as the inside, fitting between the side walls
  // without overlapping them at the corners.
  AddCupSolid(cup, "Wall Front", {0.0f, 0.5f * kCupHeight, -side},
              {kCupInner, kCupHeight, kCupWall}, wall);
  AddCupSolid(cup, "Wall Back", {0.0f, 0.5f * kCupHeight, side}, {kCupInner, kCupHeight, kCupWall},
              wall);

  engine::SceneObject& goal = scene.CreateObject("Goal", &cup);
  auto& detector = goal.AddComponent<TubeGoalTrigger>();
  // The bottom volume ends above a ball lying on the floor, so a ball that drops in leaves it.
  detector.SetTop(&AddCupVolume(goal, "Top", kCupHeight - 0.35f, kCupHeight, kCupInner));
  // Top spans 0.85 to 1.2 and this one 0.6 to 0.8, so the two do not overlap and a falling ball
  // enters Top first.
  detector.SetBot(&AddCupVolume(goal, "Bot", 0.6f, 0.8f, kCupInner));
  // The number stands on the cup's front wall, towards the player, above the rim's shadow.
  engine::SceneObject& label = scene.CreateObject("Cup Label", &cup);
  // One wall thickness in front of the wall's centre, at -0.78, which is 0.06 clear of its outer
  // face so the text is not buried in it.
  label.GetTransform().SetLocalPosition({0.0f, 0.55f * kCupHeight, -side - kCupWall});
  auto& text = label.AddComponent<engine::WorldText>();
  text.SetHeight(0.5f);
  text.SetBold(true);
  text.SetColor(Color::White());
  text.SetOutlineWidth(0.08f);
  text.SetOutlineColor(Color::FromBytes(30, 30, 40));
  cup.AddComponent<TubeCup>();
}

// One tube: from its mouth down, out past its cup and back to end over it, so the dropped ball
// heads back over the cup.
void AddTube(engine::SceneObject& layout, int index, const glm::vec3& mouth, const glm::vec3& end,
             float radius, const Color& color) {
  engine::Scene& scene = layout.GetScene();
  engine::SceneObject& tube = scene.CreateObject("Tube " + std::to_string(index + 1), &layout);
  auto& spline = tube.AddComponent<engine::Spline>();
  // The fourth point lies 1.0 past the end in z and 0.5 above it, which makes the last stretch run
  // back and down. The third point's x is 0.6 of the end's x, and that is 60% of the way across
  // only because Build puts the mouths at x = 0.
  const float beyond = end.z + 1.0f;
  spline.SetPoints(
      {mouth,
       {mouth.x, mouth.y - 1.2f, mouth.z + 0.3f},
       {0.6f * end.x, 0.5f * (mouth.y + end.y) + 0.3f, 0.5f * (mouth.z + beyond) + 0.8f},
       {end.x, end.y + 0.5f, beyond},
       end});

  engine::SceneObject& mesh = scene.CreateObject("Tube Mesh", &tube);
  // No mesh is given to the renderer; the tube's shape is left to the generator on the same
  // object, which sits beneath the one with the spline.
  mesh.AddComponent<engine::MeshRenderer>(
      nullptr, engine::Material::Create(engine::Shader::Lit, color, mesh.Name()));
  auto& generator = mesh.AddComponent<engine::TubeGenerator>();
  generator.SetRadius(radius);
  generator.SetSegments(10);
  generator.SetRings(36);

  // The mouth: a rim to aim at and the trigger just inside it.
  LowPolyLook::AddMesh(tube, "Mouth Rim", engine::Primitives::Torus(radius, 0.08f, 16, 6),
                       Color::Lerp(color, Color::White(), 0.4f), mouth);
  engine::SceneObject& trigger = scene.CreateObject("Mouth", &tube);
  trigger.SetLayer(GameLayers::Hoop);
  // Lowered by half its height, so the volume starts level with the rim and reaches 0.5 down: a
  // mouth at 7.0 gives 6.5 to 7.0. Its sides are 0.88 for a radius of 0.55, narrower than the
  // tube's 1.1, so a ball passing beside the mouth is less likely to touch it.
  trigger.GetTransform().SetLocalPosition(mouth - glm::vec3(0.0f, 0.25f, 0.0f));
  auto& box = trigger.AddComponent<engine::BoxCollider>();
  box.SetSize({1.6f * radius, 0.5f, 1.6f * radius});
  box.SetIsTrigger(true);
  trigger.AddComponent<TubeTrigger>();
}

}  // namespace

engine::Template TubesPrefab::Build(const nlohmann::json& description) {
  const PrefabData data("Tubes", description);
  const float trampolineDistance = data.Float("trampolineDistance", 9.0f, 0.0f, 200.0f);
  const float mouthHeight = data.Float("mouthHeight", 7.0f, 1.0f, 50.0f);
  const float radius = data.Float("tubeRadius", 0.55f, 0.2f, 2.0f);
  const int cups = data.Int("cups", 5, 1, kMaxCups);
  // The lower limit is a cup's outer width, 1.44, so neighbouring cups may touch but not overlap.
  const float cupSpacing = data.Float("cupSpacing", 1.6f, kCupInner + 2.0f * kCupWall, 10.0f);
  const float cupDistance = data.Float("cupDistance", 10.5f, 1.0f, 100.0f);
  const std::vector<Layout> layouts = ReadLayouts(data, description, cups);
  const std::vector<std::vector<int>> patterns = ReadPatterns(data, description, cups);
  const Color tubeColor = data.Color("tubeColor", Color::FromBytes(90, 200, 250));
  const Color cupColor = data.Color("cupColor", Color::FromBytes(255, 149, 0));

  // Holds copies of the checked values, so the template does not depend on the description staying
  // alive.
  return engine::Template(data.String("name", "Tubes Finish"), [=](engine::SceneObject& root) {
    // Shown only to a winning user.
    root.SetActive(false);
    engine::Scene& scene = root.GetScene();
    engine::SceneObject& point = scene.CreateObject(std::string(kTubesTrampolinePoint), &root);
    point.GetTransform().SetLocalPosition({0.0f, 0.0f, trampolineDistance});

    // Centres the row on x = 0: five cups at 1.6 apart stand at -3.2, -1.6, 0, 1.6 and 3.2. The
    // tube ends and the cups both use cupX, which keeps each tube over its cup.
    const float firstCup = -0.5f * cupSpacing * static_cast<float>(cups - 1);
    auto cupX = [=](int cup) { return firstCup + cupSpacing * static_cast<float>(cup); };
    const float cupZ = trampolineDistance + cupDistance;

    engine::SceneObject& selector = scene.CreateObject("Tubes", &root);
    for (std::size_t l = 0; l < layouts.size(); ++l) {
      engine::SceneObject& layout =
          scene.CreateObject("Layout " + std::to_string(l + 1), &selector);
      layout.SetActive(false);  // the selector shows the level's
      for (std::size_t t = 0; t < layouts[l].size(); ++t) {
        const TubeLayout& tube = layouts[l][t];
        const glm::vec3 mouth(0.0f, mouthHeight, trampolineDistance + tube.mouth);
        // The height is measured from the rim, and kDropLead shifts the end from the cup's centre
        // along z, the direction the ball is still moving in as it leaves.
        const glm::vec3 end(cupX(tube.cup), kCupHeight + kEndAboveRim, cupZ + kDropLead);
        AddTube(layout, static_cast<int>(t), mouth, end, radius,
                Color::Lerp(tubeColor, Color::White(), 0.2f * static_cast<float>(t)));
      }
    }
    // Added after the loop, when all the layouts are already its children.
    selector.AddComponent<TubesSelector>();

    engine::SceneObject& row = scene.CreateObject("Cups", &root);
    for (int c = 0; c < cups; ++c)
      AddCup(row, c, {cupX(c), 0.0f, cupZ}, cupColor);
    auto& cupRow = row.AddComponent<TubeCups>();
    // The patterns go to the row as a whole, since one pattern holds a number for each cup.
    for (const auto& pattern : patterns)
      cupRow.multiplierPatterns.push_back({pattern});
  });
}

void TubesPrefab::Attach(engine::SceneObject& finishPart, Finish& finish,
                         const engine::Template& tubes, const engine::Template& trampoline) {
  engine::Scene& scene = finishPart.GetScene();
  // Under the finish object: the mouths and cups find the tubes finish among their ancestors.
  engine::SceneObject& set = scene.Instantiate(tubes, &finish.Object());
  // If the point is not found, no trampoline is placed and finishTrampoline below is null. An
  // empty trampoline template leaves the bare point in use.
  engine::SceneObject* point = set.FindChild(kTubesTrampolinePoint);
  if (point && trampoline) scene.Instantiate(trampoline, point);

  // The camera, delay and reference points are read from the finish once, here, so they must be
  // set on it before Attach is called.
  auto& tubesFinish = finish.Object().AddComponent<TubesFinish>();
  tubesFinish.finishTrampoline = point;
  tubesFinish.virtualCamera = finish.VirtualCamera();
  tubesFinish.levelCompleteDelay = finish.LevelCompleteDelay();
  tubesFinish.playerReferencePoints = finish.PlayerReferencePoints();
  // Looked up under the finish part, not in the tubes set, which has no podium of its own.
  tubesFinish.podium = finishPart.FindChild("Podium");
  // The set's root was switched off by its template, and this hands it over still inactive.
  tubesFinish.tubesFinish = &set;
}

}  // namespace content
