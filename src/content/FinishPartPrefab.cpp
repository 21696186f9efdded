/*
 * Turns a finish description into a template for the level's last part. Build reads the fields and
 * makes the block, cap and explosive templates up front, then captures them by value, so
 * instantiating the template only creates and wires objects. BuildAfter is the entry for a level
 * with ordinary rows: it fills gaps in the description from the row and ends in Build. Inside the
 * template the Finish component is made before the podium, the wheel and the tubes, because each
 * of them is handed it. Positions are local to the part, with z growing from the hoops towards the
 * podium and the finish line.
 */
#include "content/FinishPartPrefab.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/HoopPrefab.h"
#include "content/LowPolyLook.h"
#include "content/PodiumLook.h"
#include "content/PrefabData.h"
#include "content/TubesPrefab.h"
#include "content/WheelPrefab.h"
#include "feedback/RangeFloat.h"
#include "gameplay/GameLayers.h"
#include "gameplay/LanePart.h"
#include "gameplay/LevelPart.h"
#include "gameplay/WeighedTemplate.h"
#include "platform/camera/CameraView.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"
#include "race/Finish.h"
#include "race/FinishBehaviour.h"
#include "race/FinishCup.h"
#include "race/FinishCupsSpawner.h"
#include "race/PoleStack.h"
#include "race/PoleStackPart.h"
#include "race/PoleStackPartTNT.h"

namespace content {

namespace {

using engine::Color;

// The colours of one finish, gathered so that the template captures them as one value. The two cup
// colours are the ends of the gradient given to the cup spawner.
struct Look {
  Color block;
  Color cap;
  Color tnt;
  Color podium;
  Color cupLow;
  Color cupHigh;
};

// Both width and depth of blocks, caps and explosives, so that a stack has straight sides whatever
// its mix of parts.
constexpr float kBlockWidth = 0.5f;
// The cap keeps this height whatever stackPartHeight says; that field sizes the blocks and the
// explosive.
constexpr float kCapHeight = 0.3f;
constexpr float kBlockMass = 2.0f;

// A rotation whose forward points along `forward` with up kept near +y (local space).
glm::quat Facing(const glm::vec3& forward) {
  const glm::vec3 f = glm::normalize(forward);
  // The direction must be neither zero nor vertical, or the cross product with +y has no length to
  // normalize. For (0, 0, -1) right becomes (-1, 0, 0) and up comes out as (0, 1, 0).
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f));
  return glm::quat_cast(glm::mat3(right, glm::cross(f, right), f));
}

// A block that can only slide down its pole until a ball frees it.
void AddBlockBody(engine::SceneObject& root, const glm::vec3& size) {
  root.SetLayer(GameLayers::Hoop);  // players pass through, balls strike it
  auto& body = root.AddComponent<engine::Rigidbody>();
  body.SetMass(kBlockMass);
  // Y is the one axis left free, so a block can drop when the one below it goes but can neither
  // drift sideways nor tip over.
  body.SetConstraints(engine::RigidbodyConstraints::FreezePositionX |
                      engine::RigidbodyConstraints::FreezePositionZ |
                      engine::RigidbodyConstraints::FreezeRotation);
  body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  auto& box = root.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetFriction(0.8f);
}

// The collider has the full size while the mesh is drawn at 98 % of it, so that touching blocks
// keep a thin seam: a block 0.6 high shows a mesh 0.588 high. The arguments are captured by value
// because the template is used after this call has returned.
engine::Template BlockTemplate(std::string name, float height, float force, const Color& color) {
  return engine::Template(std::move(name), [=](engine::SceneObject& root) {
    const glm::vec3 size(kBlockWidth, height, kBlockWidth);
    AddBlockBody(root, size);
    root.AddComponent<PoleStackPart>().SetForce(force);
    LowPolyLook::AddMesh(root, "Block Mesh", engine::Primitives::Box(size * 0.98f), color);
  });
}

// A one-shot effect that starts by itself as soon as it is created. The rate over time is zero, so
// the particles come from the burst alone, and the cap of 30 equals the burst's count: raising one
// without the other changes nothing or cuts the burst short.
engine::Template ExplosionTemplate() {
  return engine::Template("Explosion", [](engine::SceneObject& root) {
    auto& particles = root.AddComponent<engine::ParticleSystem>();
    particles.SetDuration(0.5f);
    particles.SetLooping(false);
    particles.SetPlayOnAwake(true);
    particles.SetRateOverTime(0.0f);
    particles.SetBursts({{0.0f, 30, 1, 0.01f}});
    particles.SetMaxParticles(30);
    particles.SetShape(engine::ParticleSystem::ShapeType::Sphere, 0.3f);
    particles.SetStartSpeed({3.0f, 6.0f});
    particles.SetStartLifetime({0.4f, 0.9f});
    particles.SetStartSize({0.15f, 0.3f});
    particles.SetStartColor(Color::FromBytes(255, 149, 0));
    // In world space the particles fly on from where they were born, even if the emitter moves.
    particles.SetSpace(engine::ParticleSystem::SimulationSpace::World);
    particles.SetEndSizeScale(0.2f);
  });
}

// Has the body and size of a block but carries PoleStackPartTNT in place of PoleStackPart. The
// explosion template is made once out here and captured, so the parts built from this template
// share it. The band is 0.51 wide against the mesh's 0.49, which keeps its faces in front of the
// block's and stops them flickering.
engine::Template TntTemplate(float height, const Color& color) {
  const engine::Template explosion = ExplosionTemplate();
  return engine::Template("TNT", [=](engine::SceneObject& root) {
    const glm::vec3 size(kBlockWidth, height, kBlockWidth);
    AddBlockBody(root, size);
    root.AddComponent<PoleStackPartTNT>().SetExplosionEffect(explosion);
    LowPolyLook::AddMesh(root, "TNT Mesh", engine::Primitives::Box(size * 0.98f), color);
    // A white band makes the explosive read at a glance.
    LowPolyLook::AddMesh(
        root, "TNT Band",
        engine::Primitives::Box({kBlockWidth * 1.02f, height * 0.25f, kBlockWidth * 1.02f}),
        Color::White());
  });
}

// The multiplier stands just in front of its cup, towards the players, where the cup's own
// colour does not swallow it.
void AddCupLabel(engine::SceneObject& cup) {
  engine::SceneObject& label = cup.GetScene().CreateObject("Cup Label", &cup);
  // The height of 0.2 is the middle of the 0.4 high cup, and negative z points back towards the
  // players.
  label.GetTransform().SetLocalPosition({0.0f, 0.2f, -0.45f});
  auto& text = label.AddComponent<engine::WorldText>();
  text.SetHeight(0.32f);
  text.SetBold(true);
  text.SetColor(Color::White());
  text.SetOutlineWidth(0.08f);
  text.SetOutlineColor(Color::FromBytes(30, 30, 40));
}

engine::Template CupTemplate() {
  return engine::Template("Finish Cup", [](engine::SceneObject& root) {
    // The mesh is raised by half its height, so the cup's origin lies at its base.
    LowPolyLook::AddMesh(root, "Cup Mesh", engine::Primitives::Cylinder(0.3f, 0.4f, 10),
                         Color::White(), {0.0f, 0.2f, 0.0f});
    AddCupLabel(root);
    root.AddComponent<FinishCup>();
  });
}

// Stands one stack behind a lane's hoop origin and hands it the hoop to carry. A lane part without
// a hoop origin gets no stack.
void AddPoleStack(engine::SceneObject& lanePartObject, const LanePart& lanePart,
                  const std::vector<engine::Template>& blocks, const engine::Template& tnt,
                  const engine::Template& cap, const RangeFloat& heights, float rimAboveStack) {
  engine::Transform* hoopOrigin = lanePart.HoopOrigin();
  if (!hoopOrigin) return;
  // Used below as a position within the lane part, which holds as long as the origin hangs
  // directly under the lane part without a transform in between.
  const glm::vec3 rim = hoopOrigin->LocalPosition();
  engine::SceneObject& stackObject =
      lanePartObject.GetScene().CreateObject("Pole Stack", &lanePartObject);
  // The stack starts at the lane part's own ground level, whatever the height of the hoop origin;
  // only x and z are taken from the rim.
  stackObject.GetTransform().SetLocalPosition(
      {rim.x, 0.0f, rim.z + FinishPartPrefab::kStackBehindRim});
  auto& stack = stackObject.AddComponent<PoleStack>();
  stack.SetStackParts(blocks);
  stack.SetTNT(tnt);
  stack.SetLastPartTemplate(cap);
  stack.SetMaxHeightRange(heights);
  stack.SetHoop(&hoopOrigin->Object());
  // The z offset takes back the shift made above, so a rim at z 2 has its stack at 2.72 and still
  // ends up at 2. Change both uses of kStackBehindRim together, or the hoop leaves its lane's
  // origin.
  stack.SetOffset({0.0f, rimAboveStack, -FinishPartPrefab::kStackBehindRim});
}

// Builds one step and one standing point per place, then the finish camera, and gives the points
// and the camera to the finish. Distance is the podium's z within the part, and the camera is
// placed relative to it.
void AddPodium(engine::SceneObject& root, Finish& finish, int places, float laneSpacing,
               float distance, const Color& color) {
  engine::Scene& scene = root.GetScene();
  engine::SceneObject& podium = scene.CreateObject("Podium", &root);
  podium.GetTransform().SetLocalPosition({0.0f, 0.0f, distance});
  std::vector<engine::Ref<engine::SceneObject>> points;
  // Wide lanes do not stretch the podium: steps are at most 1.6 apart, while narrower lanes pull
  // them closer.
  const float step = std::min(laneSpacing, 1.6f);
  for (int k = 0; k < places; ++k) {
    // The winner in the middle, then right and left of it, lower and lower.
    const int side = (k + 1) / 2;
    // Odd k goes to +x and even k to -x, so k = 0, 1, 2, 3 gives sides 0, 1, 1, 2 and x = 0,
    // +step, -step, +2 step.
    const float x = step * static_cast<float>(side) * (k % 2 == 1 ? 1.0f : -1.0f);
    // Each place is 0.35 lower, down to a floor of 0.2 that keeps the size positive: 1.2, 0.85,
    // 0.5, then 0.2 for the fourth, where the formula alone would give 0.15.
    const float height = std::max(1.2f - 0.35f * static_cast<float>(k), 0.2f);
    engine::SceneObject& stepObject = scene.CreateObject("Step " + std::to_string(k + 1), &podium);
    // The box is centred on its object, so half the height puts its underside on the ground; the
    // standing point below uses the full height, which is the top face.
    stepObject.GetTransform().SetLocalPosition({x, height * 0.5f, 0.0f});
    const glm::vec3 size(step * 0.9f, height, 1.6f);
    stepObject.AddComponent<engine::BoxCollider>().SetSize(size);
    PodiumLook::AddTo(stepObject, k, size, color);
    engine::SceneObject& point = scene.CreateObject("Place " + std::to_string(k + 1), &podium);
    point.GetTransform().SetLocalPosition({x, height, 0.0f});
    point.GetTransform().SetLocalRotation(Facing({0.0f, 0.0f, -1.0f}));  // towards the camera
    points.emplace_back(point);
  }
  // The order matters: index 0 is the middle, highest step, and each later index is the next place
  // down.
  finish.SetPlayerReferencePoints(std::move(points));

  engine::SceneObject& view = scene.CreateObject("Finish Camera", &root);
  // The eye is 12 before the podium and 3 above the target point. At the default distance of 16 it
  // sits at z 4 and looks down by about 14 degrees.
  const glm::vec3 eye(0.0f, 4.5f, distance - 12.0f);
  const glm::vec3 target(0.0f, 1.5f, distance);
  view.GetTransform().SetLocalPosition(eye);
  // Eye and target are both in the part's space and the camera is a direct child of the part, so
  // their difference can serve as a local direction.
  view.GetTransform().SetLocalRotation(Facing(target - eye));
  // Above the game's player view, so the race's end takes over the camera.
  auto& shot = view.AddComponent<engine::CameraView>();
  shot.SetPriority(FinishPartPrefab::kCameraPriority);
  // A boss hoop's stand passes close in front of it.
  shot.SetNearClip(3.0f);
  view.SetActive(false);
  finish.SetVirtualCamera(&view);
}

// Sets up the spawner that makes the column of cups; no cup is created here. The column stands 3
// behind the podium, which with the default distances is z 19, between the podium at 16 and the
// finish line at 21.
void AddCups(engine::SceneObject& root, float distance, int halfCount, float yStep,
             const Look& look) {
  engine::SceneObject& column = root.GetScene().CreateObject("Finish Cups", &root);
  column.GetTransform().SetLocalPosition({0.0f, 0.0f, distance + 3.0f});
  auto& spawner = column.AddComponent<FinishCupsSpawner>();
  spawner.SetFinishCupTemplate(CupTemplate());
  spawner.SetHalfCount(halfCount);
  spawner.SetYStep(yStep);
  spawner.SetGradient(engine::Gradient::Between(look.cupLow, look.cupHigh));
}

// Builds the arch, the trigger under it and the confetti emitters. Width is the distance between
// the posts and also sizes the trigger and the spread of the confetti.
void AddFinishLine(engine::SceneObject& root, float distance, float width) {
  engine::Scene& scene = root.GetScene();
  engine::SceneObject& line = scene.CreateObject("Finish Line", &root);
  line.GetTransform().SetLocalPosition({0.0f, 0.0f, distance});
  const float postHeight = 6.5f;
  for (const float x : {-width * 0.5f, width * 0.5f}) {
    LowPolyLook::AddMesh(line, "Post", engine::Primitives::Cylinder(0.15f, postHeight, 8),
                         Color::White(), {x, postHeight * 0.5f, 0.0f});
  }
  // The banner is 0.8 high and centred 0.4 below the post tops, so its upper edge is level with
  // them at 6.5.
  LowPolyLook::AddMesh(line, "Banner", engine::Primitives::Box({width, 0.8f, 0.1f}),
                       Color::FromBytes(255, 59, 48), {0.0f, postHeight - 0.4f, 0.0f});
  // Behind the podium and high under the banner: out of reach of balls rolling on the floor
  // and of players, who reach the podium only once the race is decided.
  engine::SceneObject& gate = scene.CreateObject("Gate", &line);
  // With a height of 3, the trigger spans 3.0 to 6.0 above the ground.
  gate.GetTransform().SetLocalPosition({0.0f, 4.5f, 0.0f});
  auto& trigger = gate.AddComponent<engine::BoxCollider>();
  trigger.SetSize({width, 3.0f, 0.5f});
  trigger.SetIsTrigger(true);
  auto& behaviour = gate.AddComponent<FinishBehaviour>();
  behaviour.SetTriggerLayerMask(GameLayers::Mask(GameLayers::Player));
  const std::vector<Color> colors = {Color::FromBytes(255, 214, 10), Color::FromBytes(0, 122, 255),
                                     Color::FromBytes(255, 45, 145)};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    // One emitter per colour, since each particle system is given a single start colour. They hang
    // under the gate, at 4.5 + 1.5 = 6.0 above the ground.
    engine::SceneObject& emitter = scene.CreateObject("Confetti " + std::to_string(i + 1), &gate);
    emitter.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    auto& particles = emitter.AddComponent<engine::ParticleSystem>();
    particles.SetDuration(1.0f);
    particles.SetLooping(false);
    // Unlike the explosion, the confetti must not start on creation; it waits to be played.
    particles.SetPlayOnAwake(false);
    particles.SetRateOverTime(0.0f);
    particles.SetBursts({{0.0f, 30, 1, 0.01f}});
    particles.SetMaxParticles(30);
    particles.SetShape(engine::ParticleSystem::ShapeType::Hemisphere, width * 0.4f);
    particles.SetStartSpeed({4.0f, 7.0f});
    particles.SetStartLifetime({2.0f, 3.0f});
    particles.SetStartSize({0.08f, 0.16f});
    particles.SetStartColor(colors[i]);
    particles.SetGravityModifier(0.6f);
    particles.SetSpace(engine::ParticleSystem::SimulationSpace::World);
  }
}

}  // namespace

engine::Template FinishPartPrefab::Build(const nlohmann::json& description,
                                         const FinishPartPieces& pieces) {
  const PrefabData data("Finish Part", description);
  const int lanes = data.Int("lanes", 4, 1, kMaxLanes);
  const float laneSpacing = data.Float("laneSpacing", 3.0f, 0.5f, 100.0f);
  const float levelCompleteDelay =
      data.Float("levelCompleteDelay", Finish::kDefaultLevelCompleteDelay, 0.0f, 60.0f);
  const bool poleStack = data.Bool("poleStack", true);
  const float heightMin = data.Float("stackHeightMin", 4.8f, 0.0f, 50.0f);
  // A maximum below the minimum is raised to it, so the range is never reversed: with
  // stackHeightMin 6 and no maximum given, 5.7 becomes 6 and the stacks have one fixed height.
  const float heightMax = std::max(data.Float("stackHeightMax", 5.7f, 0.0f, 50.0f), heightMin);
  const float partHeight = data.Float("stackPartHeight", 0.6f, 0.1f, 5.0f);
  const float partForce = data.Float("stackPartForce", 6.0f, 0.0f, 1000.0f);
  const float rimAboveStack = data.Float("rimAboveStack", kDefaultRimAboveStack, 0.0f, 10.0f);
  const float podiumDistance = data.Float("podiumDistance", 16.0f, 1.0f, 200.0f);
  const int cupHalfCount = data.Int("cupHalfCount", FinishCupsSpawner::kDefaultHalfCount, 0,
                                    FinishCupsSpawner::kMaxHalfCount);
  const float cupYStep = data.Float("cupYStep", 0.5f, 0.0f, 10.0f);
  const float finishLineDistance = data.Float("finishLineDistance", 21.0f, 1.0f, 200.0f);
  Look look{data.Color("blockColor", Color::FromBytes(255, 204, 0)),
            data.Color("capColor", Color::FromBytes(52, 199, 89)),
            data.Color("tntColor", Color::FromBytes(230, 30, 45)),
            data.Color("podiumColor", Color::FromBytes(0, 122, 255)),
            Color::FromBytes(255, 214, 10),
            Color::FromBytes(255, 45, 145)};
  const std::vector<float> cupColors = data.Floats("cupColors", 0.0f, 0.0f, 1.0f);
  // Three numbers for the low colour come first, then three for the high one, with alpha fixed at
  // 1. Any other count keeps the defaults, and the warning appears only if the description has the
  // field at all.
  if (cupColors.size() == 6) {
    look.cupLow = {cupColors[0], cupColors[1], cupColors[2], 1.0f};
    look.cupHigh = {cupColors[3], cupColors[4], cupColors[5], 1.0f};
  } else if (data.Has("cupColors")) {
    engine::LogWarning("prefab '{}': cupColors takes six numbers (two colours); using the defaults",
                       data.Prefab());
  }

  // Two block shades and a cap, all of the same footprint.
  const std::vector<engine::Template> blocks = {
      BlockTemplate("Stack Block", partHeight, partForce, look.block),
      BlockTemplate("Stack Block Light", partHeight, partForce,
                    Color::Lerp(look.block, Color::White(), 0.4f))};
  // The explosive is as high as an ordinary block, so swapping one for the other leaves the
  // stack's height unchanged.
  const engine::Template tnt = TntTemplate(partHeight, look.tnt);
  const engine::Template cap = BlockTemplate("Stack Cap", kCapHeight, partForce, look.cap);
  const RangeFloat heights(heightMin, heightMax);
  // Leaves room beyond the outer lanes: four lanes 3 apart have their middles at -4.5 to 4.5, and
  // the width of 14 puts the posts at -7 and 7.
  const float width = laneSpacing * static_cast<float>(lanes) + 2.0f;
  // The finish gives way to the tubes in their cohort: every finish part has them.
  const engine::Template tubes = pieces.tubes ? pieces.tubes : TubesPrefab::Build({});

  // Captures by value, the pieces included, so the template stays usable after the arguments are
  // gone and can be instantiated more than once.
  return engine::Template(data.String("name", "Finish Part"), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    auto& part = root.AddComponent<LevelPart>();
    // A single entry leaves a weighed choice no alternative, so it agrees with the plain hoop
    // template set next.
    part.SetWeighedHoopTemplates({WeighedTemplate{pieces.hoop, 1.0f}});
    part.SetHoopTemplate(pieces.hoop);
    part.SetTrampolineTemplate(pieces.trampoline);
    // Without a lane part template there are no lanes, stacks or props, but the podium, cups and
    // finish line are still built.
    if (pieces.lanePart) {
      // Centres the row on x = 0: four lanes 3 apart start at -4.5 and go on to -1.5, 1.5 and 4.5.
      const float first = -0.5f * laneSpacing * static_cast<float>(lanes - 1);
      for (int j = 0; j < lanes; ++j) {
        engine::SceneObject& lanePart = scene.Instantiate(pieces.lanePart, &root);
        lanePart.GetTransform().SetLocalPosition(
            {first + laneSpacing * static_cast<float>(j), 0.0f, 0.0f});
        // Null when the template's root has no LanePart; the lane is then kept, with its props,
        // but gets no stack.
        const LanePart* component = lanePart.GetComponent<LanePart>();
        if (poleStack && component)
          AddPoleStack(lanePart, *component, blocks, tnt, cap, heights, rimAboveStack);
        for (const LaneProp& prop : pieces.props) {
          if (prop.prop)
            scene.Instantiate(prop.prop, &lanePart).GetTransform().SetLocalPosition(prop.position);
        }
      }
    }

    engine::SceneObject& finishObject = scene.CreateObject("Finish", &root);
    auto& finish = finishObject.AddComponent<Finish>();
    finish.SetLevelCompleteDelay(levelCompleteDelay);
    AddPodium(root, finish, lanes, laneSpacing, podiumDistance, look.podium);
    AddCups(root, podiumDistance, cupHalfCount, cupYStep, look);
    AddFinishLine(root, finishLineDistance, width);
    // The wheel and the boss hoop are laid only when the level brings them, whereas the tubes are
    // attached every time, from the default set if need be.
    if (pieces.wheel) WheelPrefab::Attach(root, finish, pieces.wheel, pieces.trampoline);
    TubesPrefab::Attach(root, finish, tubes, pieces.trampoline);
    if (pieces.bossHoop) scene.Instantiate(pieces.bossHoop, &root);
  });
}

// Takes both descriptions by value because it writes missing fields into them; the caller's json
// stays as it was. They should be objects or null: null turns into an object at the first write,
// while writing a key into any other kind of json value throws.
engine::Template FinishPartPrefab::BuildAfter(nlohmann::json finish, nlohmann::json hoop,
                                              const LevelPartPieces& row, int lanes,
                                              float laneSpacing, const engine::Template& wheel,
                                              const engine::Template& tubes,
                                              const engine::Template& bossHoop) {
  // The finish hoops ride on their pole stacks: their own poles reach down to the stack's top.
  if (finish.contains("hoop") && finish["hoop"].is_object()) hoop = finish["hoop"];
  const PrefabData finishData("Finish Part", finish);
  // A poleHeight given by the hoop wins. Otherwise the pole gets the same field, default and range
  // that Build uses for the gap above the stack, so the pole spans just that gap; the two reads
  // must stay alike.
  if (!hoop.contains("poleHeight") && finishData.Bool("poleStack", true)) {
    hoop["poleHeight"] = finishData.Float("rimAboveStack", kDefaultRimAboveStack, 0.0f, 10.0f);
  }
  // Values in the finish's own description win; the row's fill in only what is absent, so that by
  // default the finish lanes line up with the ordinary ones. Build still limits the count to
  // kMaxLanes.
  if (!finish.contains("lanes")) finish["lanes"] = lanes;
  if (!finish.contains("laneSpacing")) finish["laneSpacing"] = laneSpacing;
  FinishPartPieces pieces;
  pieces.hoop = HoopPrefab::Build(hoop);
  pieces.trampoline = row.trampoline;
  pieces.lanePart = row.lanePart;
  pieces.wheel = wheel;
  pieces.tubes = tubes;
  pieces.bossHoop = bossHoop;
  // Props not marked for the finish stay behind in the ordinary rows.
  for (const LaneProp& prop : row.props) {
    if (prop.inFinish) pieces.props.push_back(prop);
  }
  return Build(finish, pieces);
}

}  // namespace content
