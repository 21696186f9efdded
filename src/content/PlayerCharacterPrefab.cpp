/*
 * Makes the character in two stages. The controller and the scale are settled once in Build; the
 * template's function then puts a character together under the root it is given. The character
 * builder calls back with a joint and its shape, and the callback hangs a primitive mesh there in
 * one of the two colours. The characters of one template share one controller, which is passed on
 * as const.
 */
#include "content/PlayerCharacterPrefab.h"

#include "content/LowPolyLook.h"
#include "content/SkinnedLook.h"
#include "gameplay/AnimationHapticEvents.h"
#include "gameplay/HandsIKControl.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/CharacterBuilder.h"
#include "platform/anim/CharacterClips.h"
#include "platform/render/Primitives.h"
#include "platform/scene/SceneObject.h"
#include "skins/SceneSkinTags.h"

namespace content {
namespace {

// Spheres and capsules take half of size.x as their radius, so 0.2 gives 0.1. A box uses its size
// as it stands, and so does a kind that matches no case.
std::shared_ptr<engine::Mesh> MeshOf(const engine::JointShape& shape) {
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

std::shared_ptr<const engine::AnimatorController> PlayerCharacterPrefab::Controller() {
  using engine::AnimatorParameterType;
  using engine::ConditionMode;
  // A light cue each time the celebration lands.
  auto finish = std::make_shared<engine::AnimationClip>(*engine::CharacterClips::Finish());
  // Added to a copy, so the clip that CharacterClips hands out keeps its own events.
  finish->AddEvent({0.6f, "LightHaptic", {}, 0, 0});

  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "Player Character";
  controller->parameters = {{"Jump", AnimatorParameterType::Trigger, 0},
                            {"Idle", AnimatorParameterType::Trigger, 0},
                            {"Finish", AnimatorParameterType::Trigger, 0}};
  engine::AnimatorLayer base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  base.states = {{"Idle", engine::CharacterClips::Idle(), 1},
                 {"Jump", engine::CharacterClips::Jump(), 1},
                 {"Finish", finish, 1}};
  // Jump goes back to Idle in two ways: on the "Idle" trigger, or by the last entry, which has no
  // condition and so waits for no trigger. No entry leads from Finish to another state, so a
  // character that celebrates stays there.
  base.transitions = {
      {"", "Finish", {{"Finish", ConditionMode::If, 0}}, false, 1, 0.25f, 0},
      {"Jump", "Idle", {{"Idle", ConditionMode::If, 0}}, false, 1, 0.15f, 0},
      {"Idle", "Jump", {{"Jump", ConditionMode::If, 0}}, false, 1, 0.08f, 0},
      {"Jump", "Idle", {}, true, 1, 0.2f, 0},
  };
  controller->layers.push_back(std::move(base));
  return controller;
}

engine::Template PlayerCharacterPrefab::Build(const engine::Color& color,
                                              const engine::Color& headColor, float height,
                                              const Hypercasual::Core::SkinTag& bodyTag) {
  const std::shared_ptr<const engine::AnimatorController> controller = Controller();
  // One factor for all three axes: a height of 1.5 gives 1.5 / 1.75, about 0.86, so a shorter
  // player is also slimmer.
  const float scale = height / kNaturalHeight;
  return engine::Template("Player Character", [=](engine::SceneObject& root) {
    root.GetTransform().SetLocalScale(glm::vec3(scale));
    const engine::CharacterRig rig = engine::CharacterBuilder::Build(
        &root, "Character", [&](engine::SceneObject& joint, const engine::JointShape& shape) {
          // Hands are matched by the end of the part's name, so whatever stands before "Hand" does
          // not matter.
          const bool skin = shape.part == "Head" || shape.part.ends_with("Hand");
          engine::SceneObject& mesh = LowPolyLook::AddMesh(
              joint, shape.part + " Mesh", MeshOf(shape), skin ? headColor : color, shape.center);
          if (!skin && !(bodyTag == Hypercasual::Core::SkinTag::NotSet))
            SkinnedLook::Renderer(mesh, bodyTag);
        });
    engine::SceneObject* character = rig.root.Get();
    if (!character) return;
    if (engine::Animator* animator = rig.animator.Get()) animator->SetController(controller);
    character->AddComponent<HandsIKControl>();
    character->AddComponent<AnimationHapticEvents>();
  });
}

}  // namespace content
