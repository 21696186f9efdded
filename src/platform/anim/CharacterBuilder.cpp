/*
 * Builds the joint tree from the hips outwards, offers each part's shape to the mesh factory, and
 * then puts a HandIk and an Animator on the root. Joints are placed relative to their parents, so
 * the limb lengths set both where the next joint sits and how long the drawn part is. The joint
 * names are the ones CharacterClips gives its curves, so a rename has to be made in both places.
 */
#include "platform/anim/CharacterBuilder.h"

#include "platform/anim/Animator.h"
#include "platform/anim/CharacterClips.h"
#include "platform/anim/HandIk.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

using Kind = JointShape::Kind;

// Holds plain pointers to the scene and to the caller's factory, which may be a temporary, so it
// must not outlive the Build call that makes it.
class Joints {
 public:
  Joints(Scene& scene, const CharacterMeshFactory& factory) : scene_(&scene), factory_(&factory) {}

  SceneObject& Add(const std::string& name, SceneObject& parent, const glm::vec3& at,
                   const glm::vec3& eulerDegrees = glm::vec3(0)) {
    SceneObject& joint = scene_->CreateObject(name, &parent);
    joint.GetTransform().SetLocalPosition(at);
    joint.GetTransform().SetLocalEulerAngles(eulerDegrees);
    return joint;
  }
  void Shape(SceneObject& joint, Kind kind, const glm::vec3& size, const glm::vec3& center) const {
    // Calling an empty std::function throws, so without a factory the shape is passed over.
    if (*factory_) (*factory_)(joint, JointShape{joint.Name(), kind, size, center});
  }

 private:
  Scene* scene_;
  const CharacterMeshFactory* factory_;
};

}  // namespace

CharacterRig CharacterBuilder::Build(SceneObject* parent, std::string name,
                                     const CharacterMeshFactory& meshFactory) {
  // A parent decides the scene even when another one is current; with neither a parent nor a
  // current scene, the rig comes back empty.
  Scene* scene = parent ? &parent->GetScene() : Scene::Current();
  CharacterRig rig;
  if (!scene) return rig;
  Joints j(*scene, meshFactory);
  SceneObject& root = scene->CreateObject(std::move(name), parent);

  SceneObject& hips = j.Add("Hips", root, {0, kHipHeight, 0});
  SceneObject& body = j.Add("Body", hips, {0, 0.05f, 0});
  SceneObject& head = j.Add("Head", body, {0, 0.55f, 0});
  rig.root = root;
  rig.hips = hips;
  rig.body = body;
  rig.head = head;

  // Arms hang down with the elbows a little bent, so that the arm IK always knows its bend.
  const auto arm = [&](const std::string& side, float x, Ref<SceneObject>& upper,
                       Ref<SceneObject>& lower, Ref<SceneObject>& hand) {
    // The 6 degrees outward here and the -12 at the elbow equal the first keys of the Idle clip,
    // so the built pose and the start of that clip agree for the arms.
    SceneObject& u = j.Add(side + "UpperArm", body, {x, 0.48f, 0}, {0, 0, x < 0 ? -6.0f : 6.0f});
    SceneObject& l = j.Add(side + "LowerArm", u, {0, -kUpperArm, 0}, {-12, 0, 0});
    SceneObject& h = j.Add(side + "Hand", l, {0, -kLowerArm, 0});
    // Centred half a length down, the capsule reaches from this joint to the next: 0.28 long at
    // -0.14 covers 0 to -0.28, where the lower arm begins.
    j.Shape(u, Kind::Capsule, {0.09f, kUpperArm, 0.09f}, {0, -kUpperArm / 2, 0});
    j.Shape(l, Kind::Capsule, {0.08f, kLowerArm, 0.08f}, {0, -kLowerArm / 2, 0});
    j.Shape(h, Kind::Sphere, {0.09f, 0.09f, 0.09f}, {0, -0.04f, 0});
    upper = u;
    lower = l;
    hand = h;
  };
  arm("Left", -0.22f, rig.leftUpperArm, rig.leftLowerArm, rig.leftHand);
  arm("Right", 0.22f, rig.rightUpperArm, rig.rightLowerArm, rig.rightHand);

  const auto leg = [&](const std::string& side, float x, Ref<SceneObject>& upper,
                       Ref<SceneObject>& lower, Ref<SceneObject>& foot) {
    // The heights add up to the ground: 0.9 - 0.05 - 0.42 - 0.42 leaves the foot joint 0.01 above
    // the root. A change to a leg length needs kHipHeight changed with it.
    SceneObject& u = j.Add(side + "UpperLeg", hips, {x, -0.05f, 0});
    SceneObject& l = j.Add(side + "LowerLeg", u, {0, -kUpperLeg, 0});
    SceneObject& f = j.Add(side + "Foot", l, {0, -kLowerLeg, 0});
    j.Shape(u, Kind::Capsule, {0.12f, kUpperLeg, 0.12f}, {0, -kUpperLeg / 2, 0});
    j.Shape(l, Kind::Capsule, {0.1f, kLowerLeg, 0.1f}, {0, -kLowerLeg / 2, 0});
    j.Shape(f, Kind::Box, {0.1f, 0.06f, 0.2f}, {0, -0.01f, 0.05f});
    upper = u;
    lower = l;
    foot = f;
  };
  leg("Left", -0.1f, rig.leftUpperLeg, rig.leftLowerLeg, rig.leftFoot);
  leg("Right", 0.1f, rig.rightUpperLeg, rig.rightLowerLeg, rig.rightFoot);

  j.Shape(hips, Kind::Box, {0.32f, 0.14f, 0.2f}, {0, -0.02f, 0});
  j.Shape(body, Kind::Box, {0.36f, 0.5f, 0.22f}, {0, 0.25f, 0});
  j.Shape(head, Kind::Sphere, {0.28f, 0.28f, 0.28f}, {0, 0.14f, 0});

  // The chains need the arm joints, so this comes after both arms are built; each runs from
  // shoulder to elbow to hand.
  auto& ik = root.AddComponent<HandIk>();
  ik.SetChain(IkGoal::LeftHand, *rig.leftUpperArm, *rig.leftLowerArm, *rig.leftHand);
  ik.SetChain(IkGoal::RightHand, *rig.rightUpperArm, *rig.rightLowerArm, *rig.rightHand);
  auto& animator = root.AddComponent<Animator>();
  animator.SetController(CharacterClips::Controller());
  animator.SetPresentationOnly(true);
  rig.ik = ik;
  rig.animator = animator;
  return rig;
}

}  // namespace engine
