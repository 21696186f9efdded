/*
 * Assembles a playable scene in code: a course of boxes, a character with an animated body, a
 * camera, and screen controls wired to the character. Block and ScreenImage make the repeated
 * objects, Disc draws the round controls' picture, and LookController and JointMesh dress the
 * body. Build ties the parts together through Refs to one CharacterController: the joystick, the
 * slides and the jump button drive it, and the status label listens to it. The controller is
 * therefore added before whatever refers to it.
 */
#include "toolkits/demos/CharacterDemoScene.h"

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/CharacterBuilder.h"
#include "platform/anim/CharacterClips.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "toolkits/character/CharacterAnimatorDriver.h"
#include "toolkits/character/CharacterController.h"
#include "toolkits/character/JoystickInput.h"
#include "toolkits/character/SlideInput.h"
#include "toolkits/character/VirtualJoystick.h"
#include "toolkits/demos/FollowCamera.h"

namespace toolkits {
namespace {

const engine::Color kGround{0.55f, 0.62f, 0.50f};
const engine::Color kStone{0.70f, 0.68f, 0.64f};
const engine::Color kSteep{0.80f, 0.45f, 0.35f};
const engine::Color kCrate{0.78f, 0.58f, 0.32f};

// The collider and the mesh get the same size, so what is seen is what is stood on. A block gets
// no Rigidbody here; the caller adds one through the returned reference, as is done for the
// crates.
engine::SceneObject& Block(engine::Scene& scene, const std::string& name, const glm::vec3& size,
                           const glm::vec3& at, const glm::vec3& eulerDegrees,
                           const engine::Color& color) {
  engine::SceneObject& block = scene.CreateObject(name);
  block.GetTransform().SetPosition(at);
  block.GetTransform().SetEulerAngles(eulerDegrees);
  block.AddComponent<engine::BoxCollider>().SetSize(size);
  block.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Box(size), engine::Material::Create(engine::Shader::Lit, color, name));
  return block;
}

// A white disc on a clear square, for the round screen controls.
engine::Sprite Disc() {
  constexpr int kSize = 64;
  engine::Image image(kSize, kSize);
  const float half = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float d = glm::length(
          glm::vec2(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half));
      // Alpha falls from 1 to 0 over the last pixel of the radius: with half at 32, a pixel 31
      // away is solid, one at 31.5 is half clear and one at 32 or beyond is fully clear.
      const float alpha = glm::clamp(half - d, 0.0f, 1.0f);
      image.SetPixel(x, y, engine::Color(1.0f, 1.0f, 1.0f, alpha));
    }
  }
  return engine::Sprite("Disc", std::move(image));
}

// Both anchors are one point of the parent, and the position is an offset from it: the joystick
// uses {0, 0} with {260, 300}, the jump button {1, 0} with {-230, 300}. The image starts as a
// raycast target, so one that must not take presses has to switch that off afterwards.
engine::SceneObject& ScreenImage(engine::Scene& scene, const std::string& name,
                                 engine::SceneObject& parent, const glm::vec2& anchor,
                                 const glm::vec2& at, const glm::vec2& size,
                                 const engine::Color& color, const engine::Sprite& sprite) {
  engine::SceneObject& object = scene.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(at);
  rect.SetSizeDelta(size);
  auto& image = object.AddComponent<engine::UiImage>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(true);
  return object;
}

std::shared_ptr<const engine::AnimatorController> LookController() {
  using engine::AnimatorParameterType;
  using engine::ConditionMode;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Demo Character";
  // Every parameter the driver sets; the look plays only the jump and stands for the rest.
  controller->parameters = {{"Jumping", AnimatorParameterType::Trigger, 0},
                            {"Grounded", AnimatorParameterType::Trigger, 0},
                            {"Sliding", AnimatorParameterType::Trigger, 0},
                            {"Falling", AnimatorParameterType::Trigger, 0},
                            {"Rising", AnimatorParameterType::Trigger, 0},
                            {"OnGround", AnimatorParameterType::Bool, 1},
                            {"Speed", AnimatorParameterType::Float, 0}};
  engine::AnimatorLayer base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  base.states = {{"Idle", engine::CharacterClips::Idle(), 1},
                 {"Jump", engine::CharacterClips::Jump(), 1}};
  // Jump has two ways back to Idle: one waits for the Grounded trigger, the other has no
  // condition, so the return does not hang on that trigger alone. The names must match those in
  // base.states.
  base.transitions = {
      {"Idle", "Jump", {{"Jumping", ConditionMode::If, 0}}, false, 1, 0.08f, 0},
      {"Jump", "Idle", {{"Grounded", ConditionMode::If, 0}}, false, 1, 0.15f, 0},
      {"Jump", "Idle", {}, true, 1, 0.2f, 0},
  };
  controller->layers.push_back(std::move(base));
  return controller;
}

// Round shapes read size.x as a diameter, hence the halving. Box leaves the switch for the last
// return, which is also the result for a kind outside the listed ones.
std::shared_ptr<engine::Mesh> JointMesh(const engine::JointShape& shape) {
  switch (shape.kind) {
    case engine::JointShape::Kind::Sphere:
      return engine::Primitives::Sphere(shape.size.x * 0.5f, 10, 6);
    case engine::JointShape::Kind::Capsule:
      return engine::Primitives::Capsule(shape.size.x * 0.5f, shape.size.y, 8);
    case engine::JointShape::Kind::Box:
      break;
  }
  return engine::Primitives::Box(shape.size);
}

}  // namespace

CharacterDemo CharacterDemoScene::Build(engine::Scene& scene) {
  CharacterDemo demo;

  engine::SceneObject& sun = scene.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});
  sun.AddComponent<engine::DirectionalLight>();

  // The course: the character starts on the ledge and walks off its front edge onto the floor.
  Block(scene, "Floor", {24.0f, 1.0f, 36.0f}, {0.0f, -0.5f, 8.0f}, {}, kGround);
  // Blocks are placed by their centres, so half the height puts the ledge's foot at y = 0, the
  // floor's top (-0.5 plus half of 1), and its own top at 1.5. Its front edge is at z = 3.
  Block(scene, "Ledge", {6.0f, kLedgeHeight, 6.0f}, {0.0f, kLedgeHeight * 0.5f, 0.0f}, {}, kStone);
  // A walkable ramp (25 degrees) from the floor up the ledge's left side.
  Block(scene, "Ramp", {3.8f, 0.2f, 3.0f}, {-4.65f, 0.72f, 0.0f}, {0.0f, 0.0f, 25.0f}, kStone);
  // A slope of 60 degrees, past the character's limit, rising from x = 3 beside the landing ground.
  Block(scene, "Steep Slope", {4.0f, 0.3f, 5.0f}, {4.13f, 1.66f, 8.0f}, {0.0f, 0.0f, 60.0f},
        kSteep);
  // The first two crates rest on the floor, 0.4 being half their side; the third has the first
  // one's x and z and y = 1.2, so it stands on top of it.
  for (const glm::vec3& at : {glm::vec3(-4.0f, 0.4f, 8.0f), glm::vec3(-2.6f, 0.4f, 10.5f),
                              glm::vec3(-4.0f, 1.2f, 8.0f)}) {
    engine::SceneObject& crate = Block(scene, "Crate", glm::vec3(0.8f), at, {}, kCrate);
    crate.AddComponent<engine::Rigidbody>().SetMass(2.0f);
  }

  engine::SceneObject& character = scene.CreateObject("Character");
  character.GetTransform().SetPosition({0.0f, kLedgeHeight, 0.0f});
  auto& capsule = character.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.35f);
  capsule.SetHeight(1.8f);
  // The centre is half the height of 1.8 above the object's origin, so the origin lies at the feet
  // and the start position at kLedgeHeight stands the character on the ledge.
  capsule.SetCenter({0.0f, 0.9f, 0.0f});
  engine::SceneObject& look = scene.CreateObject("Look", &character);
  const engine::CharacterRig rig = engine::CharacterBuilder::Build(
      &look, "Body", [&](engine::SceneObject& joint, const engine::JointShape& shape) {
        const bool skin = shape.part == "Head" || shape.part.ends_with("Hand");
        // The mesh has its own object under the joint, so shape.center shifts the mesh and leaves
        // the joint's own position alone.
        engine::SceneObject& mesh = scene.CreateObject(shape.part + " Mesh", &joint);
        mesh.GetTransform().SetLocalPosition(shape.center);
        mesh.AddComponent<engine::MeshRenderer>(
            JointMesh(shape), engine::Material::Create(engine::Shader::Lit,
                                                       skin ? engine::Color(0.96f, 0.80f, 0.66f)
                                                            : engine::Color(0.20f, 0.45f, 0.85f),
                                                       mesh.Name()));
      });
  if (engine::Animator* animator = rig.animator.Get()) animator->SetController(LookController());
  auto& controller = character.AddComponent<CharacterController>();
  controller.facing = &look;
  demo.character = controller;
  auto& driver = character.AddComponent<CharacterAnimatorDriver>();
  driver.character = controller;
  driver.animator = rig.animator;

  engine::SceneObject& eye = scene.CreateObject("Camera");
  eye.AddComponent<engine::Camera>().SetFieldOfView(55.0f);
  // The camera's default offset lies towards -z, so it looks along +z, the view the joystick's
  // directions are meant for.
  eye.AddComponent<FollowCamera>().target = &character;

  // The screen, laid out for a phone held upright.
  engine::SceneObject& screen = scene.CreateObject("Screen");
  screen.AddComponent<engine::Canvas>();
  const engine::Sprite disc = Disc();
  engine::SceneObject& stick = ScreenImage(scene, "Joystick", screen, {0.0f, 0.0f}, {260, 300},
                                           {340, 340}, engine::Color(1, 1, 1, 0.35f), disc);
  // The knob is anchored at the stick's middle because VirtualJoystick places it by an offset from
  // there; on a stick 340 wide a full push moves it 170.
  engine::SceneObject& knob = ScreenImage(scene, "Knob", stick, {0.5f, 0.5f}, {0, 0}, {150, 150},
                                          engine::Color(1, 1, 1, 0.85f), disc);
  // Presses must land on the stick's own graphic, since that object carries VirtualJoystick, and
  // the knob lies over it.
  knob.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
  auto& joystick = stick.AddComponent<VirtualJoystick>();
  joystick.knob = knob.GetComponent<engine::RectTransform>();
  demo.joystick = joystick;
  engine::SceneObject& jumpObject =
      ScreenImage(scene, "Jump", screen, {1.0f, 0.0f}, {-230, 300}, {240, 240},
                  engine::Color(0.98f, 0.62f, 0.2f), disc);
  engine::SceneObject& jumpText = scene.CreateObject("Jump Text", &jumpObject);
  jumpText.AddComponent<engine::RectTransform>().Stretch();
  auto& jumpLabel = jumpText.AddComponent<engine::TextLabel>();
  jumpLabel.SetText("Jump");
  jumpLabel.SetFontSize(56.0f);
  jumpLabel.SetBold(true);
  jumpLabel.SetAlignment(engine::Alignment::MiddleCenter);
  jumpLabel.SetRaycastTarget(false);
  auto& jump = jumpObject.AddComponent<engine::Button>();
  // The handler is subscribed for good, so it captures a Ref by value and asks it again at each
  // press instead of holding a reference to the component.
  const engine::Ref<CharacterController> jumper = controller;
  jump.OnDown.SubscribeForever([jumper](const engine::PointerEventData&) {
    if (CharacterController* c = jumper.Get()) c->Jump();
  });
  demo.jump = jump;

  engine::SceneObject& statusObject = scene.CreateObject("Status", &screen);
  auto& statusRect = statusObject.AddComponent<engine::RectTransform>();
  statusRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  statusRect.SetAnchoredPosition({0, -140});
  statusRect.SetSizeDelta({1000, 120});
  auto& status = statusObject.AddComponent<engine::TextLabel>();
  status.SetFontSize(64.0f);
  status.SetAlignment(engine::Alignment::MiddleCenter);
  status.SetColor(engine::Color(0.1f, 0.1f, 0.15f));
  // StateChanged tells of changes, so the first state is written by hand; without this the label
  // would show no state until the character first changed it.
  status.SetText(std::string(MotionStateName(controller.State())));
  demo.status = status;
  const engine::Ref<engine::TextLabel> statusRef = status;
  controller.StateChanged.SubscribeForever(
      [statusRef](CharacterMotionState, CharacterMotionState to) {
        if (engine::TextLabel* label = statusRef.Get())
          label->SetText(std::string(MotionStateName(to)));
      });

  // Both inputs write to the same controller. Each sends a direction while in use and once more on
  // release, so an idle one does not overwrite the other.
  auto& joystickInput = character.AddComponent<JoystickInput>();
  joystickInput.joystick = joystick;
  joystickInput.character = controller;
  character.AddComponent<SlideInput>().character = controller;
  return demo;
}

}  // namespace toolkits
