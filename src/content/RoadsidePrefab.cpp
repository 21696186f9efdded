/*
 * Assembles a roadside chain from box, cylinder and sphere meshes and sets up the generation
 * components that lay and clear it. Small builder functions each dress one side of the course;
 * Piece runs such a builder for both sides and wraps the result in a template, and Gate offers
 * several of those as changing looks. Add then puts the provider, collector, generator, manager
 * and modifiers on one object, with the component that closes the chain last.
 */
#include "content/RoadsidePrefab.h"

#include <memory>
#include <string>
#include <vector>

#include "content/LowPolyLook.h"
#include "content/RoadsideEnd.h"
#include "content/SkinnedLook.h"
#include "generation/CountBasedCollectorModifier.h"
#include "generation/DefaultCollector.h"
#include "generation/DefaultGenerator.h"
#include "generation/DefaultProvider.h"
#include "generation/DestructionGenerationManagerModifier.h"
#include "generation/DistanceBasedCollectorModifier.h"
#include "generation/DoublePointInterval.h"
#include "generation/EndlessGenerationManagerModifier.h"
#include "generation/FinishObjectGenerationManagerModifier.h"
#include "generation/GenerationManager.h"
#include "generation/SkinLevelSelector.h"
#include "generation/StartObjectGenerationManagerModifier.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "skins/SceneSkinTags.h"

namespace content {

using Tags = Hypercasual::Core::SceneSkinTags;

namespace {

// The colours shown without a skin; the skin of the level takes them over. Muted, so the lanes,
// the hoops and the players stay what the eye finds first.
struct Paint {
  engine::Color color;
  Hypercasual::Core::SkinTag tag;
};
const Paint kStone{{0.72f, 0.72f, 0.76f}, Tags::StandEdge()};
const Paint kSeat{{0.42f, 0.55f, 0.78f}, Tags::Stand()};
const Paint kTrunk{{0.50f, 0.36f, 0.26f}, Tags::Trunk()};
const Paint kLeaves{{0.36f, 0.66f, 0.38f}, Tags::Foliage()};
const Paint kMetal{{0.55f, 0.57f, 0.62f}, Tags::LampPost()};
const Paint kLight{{1.0f, 0.93f, 0.62f}, Tags::Lamp()};
// Flags keep their own red on every skin.
constexpr engine::Color kFlag{0.93f, 0.42f, 0.36f};

// For parts that a skin may recolour: the paint's colour shows at first and its tag ties the mesh
// to the skin. The flag cloths and banners call LowPolyLook directly, which is what keeps their
// red.
void AddMesh(engine::SceneObject& side, std::string name, std::shared_ptr<engine::Mesh> mesh,
             const Paint& paint, const glm::vec3& at) {
  SkinnedLook::Renderer(
      LowPolyLook::AddMesh(side, std::move(name), std::move(mesh), paint.color, at), paint.tag);
}

using SideBuilder = void (*)(engine::SceneObject& side);

void Stands(engine::SceneObject& side) {
  // Three tiers stepping up away from the course (the side faces the course along -x).
  for (int tier = 0; tier < 3; ++tier) {
    const float t = static_cast<float>(tier);
    // Heights are 0.6, 1.2 and 1.8, and the boxes are centred at half of that, so all three stand
    // on the ground. The length of 5.6 leaves a gap of 0.4 between neighbouring stands.
    const glm::vec3 size(1.2f, 0.6f + 0.6f * t, RoadsidePrefab::kPieceLength - 0.4f);
    AddMesh(side, "Tier", engine::Primitives::Box(size), tier == 0 ? kStone : kSeat,
            {1.2f * t, size.y * 0.5f, 0.0f});
  }
}

void Trees(engine::SceneObject& side) {
  for (float z : {-1.5f, 1.5f}) {
    // The two trees stand 1.5 either side of the piece's middle. The trunk is 1.6 tall and centred
    // at 0.8, so its foot is at ground level.
    AddMesh(side, "Trunk", engine::Primitives::Cylinder(0.18f, 1.6f, 6), kTrunk, {0.5f, 0.8f, z});
    AddMesh(side, "Crown", engine::Primitives::Sphere(0.9f, 6, 4), kLeaves, {0.5f, 2.2f, z});
  }
}

void Lamp(engine::SceneObject& side) {
  AddMesh(side, "Post", engine::Primitives::Cylinder(0.08f, 4.0f, 6), kMetal, {0.3f, 2.0f, 0.0f});
  // The light is centred at x 0, nearer the course than the post at 0.3. Being 0.7 wide it reaches
  // from -0.35 to 0.35 and so still covers the top of the post.
  AddMesh(side, "Light", engine::Primitives::Box({0.7f, 0.2f, 0.35f}), kLight, {0.0f, 4.0f, 0.0f});
}

void Flag(engine::SceneObject& side) {
  AddMesh(side, "Pole", engine::Primitives::Cylinder(0.06f, 3.2f, 6), kMetal, {0.4f, 1.6f, 0.0f});
  // The cloth is 1.1 long and centred 0.6 along z, so it runs from 0.05 to 1.15 and starts at the
  // pole. On the left side the half turn makes it point back along the course.
  LowPolyLook::AddMesh(side, "Cloth", engine::Primitives::Box({0.05f, 0.7f, 1.1f}), kFlag,
                       {0.4f, 2.8f, 0.6f});
}

void Pylon(engine::SceneObject& side) {
  AddMesh(side, "Pylon", engine::Primitives::Box({0.6f, 5.0f, 0.6f}), kSeat, {0.3f, 2.5f, 0.0f});
  // Centred at z 1.5 and 2.4 long, the banner starts at 0.3, exactly at the pylon's face.
  LowPolyLook::AddMesh(side, "Banner", engine::Primitives::Box({0.1f, 1.0f, 2.4f}), kFlag,
                       {0.0f, 4.2f, 1.5f});
}

void Tower(engine::SceneObject& side) {
  for (int block = 0; block < 3; ++block) {
    const float b = static_cast<float>(block);
    AddMesh(side, "Block", engine::Primitives::Box(glm::vec3(1.4f - 0.3f * b)),
            block % 2 == 0 ? kStone : kSeat, {0.7f, 0.7f + 1.25f * b, 0.0f});
  }
}

void Banners(engine::SceneObject& side) {
  for (float z : {-1.2f, 1.2f}) {
    AddMesh(side, "Pole", engine::Primitives::Cylinder(0.07f, 4.5f, 6), kMetal, {0.4f, 2.25f, z});
    // The offset of 0.45 with a length of 0.8 hangs each banner from 0.05 to 0.85 past its own
    // pole.
    LowPolyLook::AddMesh(side, "Banner", engine::Primitives::Box({0.05f, 1.6f, 0.8f}), kFlag,
                         {0.4f, 3.4f, z + 0.45f});
  }
}

// A piece: the same thing on both sides, mirrored to face the course, with its ending `length`
// ahead (zero for the entry and the exit, which take no room of their own).
engine::Template Piece(std::string name, SideBuilder build, float courseWidth, float length) {
  // A course 10 wide puts the two sides at x -11 and 11.
  const float edge = courseWidth * 0.5f + 6.0f;  // just past the floor
  // Everything is captured by value, because the builder can run long after this function has
  // returned.
  return engine::Template(std::move(name), [=](engine::SceneObject& root) {
    engine::Scene& scene = root.GetScene();
    for (float side : {-1.0f, 1.0f}) {
      engine::SceneObject& object = scene.CreateObject(side < 0.0f ? "Left" : "Right", &root);
      // Builders work around the middle of a piece: with a length of 6 the sides sit at z 3, and a
      // stand 5.6 long reaches from 0.2 to 5.8, inside its own piece.
      object.GetTransform().SetLocalPosition({side * edge, 0.0f, length * 0.5f});
      // Built for the right side; the left one turns to face the course too.
      if (side < 0.0f) object.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
      build(object);
    }
    // The ending point is an empty child found by its name, so the shared constant must be used.
    // It sits at the piece's full length, where the next piece can join without overlap.
    if (length > 0.0f) {
      scene.CreateObject(std::string(DoublePointInterval::DEFAULT_ENDING_POINT_NAME), &root)
          .GetTransform()
          .SetLocalPosition({0.0f, 0.0f, length});
    }
  });
}

// The entry or the exit: its decoration changes every few levels.
engine::Template Gate(std::string name, float courseWidth) {
  std::vector<engine::Template> looks = {Piece("Pylons", Pylon, courseWidth, 0.0f),
                                         Piece("Banners", Banners, courseWidth, 0.0f),
                                         Piece("Towers", Tower, courseWidth, 0.0f)};
  // The list of looks is copied into the builder, since the local one is gone when the template is
  // used.
  return engine::Template(std::move(name), [looks](engine::SceneObject& root) {
    root.AddComponent<SkinLevelSelector>().SetLevels(looks);
  });
}

}  // namespace

// The components go on in order of need: the provider exists before the manager is given it, and
// the manager exists before the modifiers and the closing component, which looks it up on this
// object when it is created.
engine::SceneObject& RoadsidePrefab::Add(engine::SceneObject& level, const glm::vec3& start,
                                         float length, float courseWidth) {
  engine::SceneObject& chain = level.GetScene().CreateObject("Roadside", &level);
  chain.GetTransform().SetLocalPosition(start);

  auto& provider = chain.AddComponent<DefaultProvider>();
  provider.SetPieces({
      Piece("Stands", Stands, courseWidth, kPieceLength),
      Piece("Trees", Trees, courseWidth, kPieceLength),
      Piece("Lamps", Lamp, courseWidth, kPieceLength),
      Piece("Flags", Flag, courseWidth, kPieceLength),
  });
  provider.SetKeepSameLevels(true);
  chain.AddComponent<DefaultCollector>();
  chain.AddComponent<DefaultGenerator>();
  auto& manager = chain.AddComponent<GenerationManager>();
  manager.SetProvider(&provider);

  chain.AddComponent<StartObjectGenerationManagerModifier>().SetTemplate(
      Gate("Entry", courseWidth));
  chain.AddComponent<EndlessGenerationManagerModifier>().SetDistance(kAhead);
  chain.AddComponent<FinishObjectGenerationManagerModifier>().SetTemplate(
      Gate("Exit", courseWidth));
  chain.AddComponent<DistanceBasedCollectorModifier>().SetDistance(kBehind);
  // The 24 pieces of 6 cover 144, less than the 70 ahead and 90 behind together, so the count can
  // be reached before the distance clears anything. Change these constants together.
  chain.AddComponent<CountBasedCollectorModifier>().SetMaxCount(kMostPieces);
  chain.AddComponent<DestructionGenerationManagerModifier>();
  // The length counts from the chain's object, which stands at the start position. It is set at
  // once because it begins at 0, and with 0 the first generated end ahead of the start would
  // already close the chain.
  chain.AddComponent<RoadsideEnd>().SetLength(length);
  return chain;
}

}  // namespace content
