#pragma once
// A procedural jointed character: hips, body, head, two arms (shoulder, elbow, hand) and two legs
// (hip, knee, foot) as scene objects, standing on its root's origin and facing +z, with an
// Animator running CharacterClips::Controller() and a HandIk on its arms.
//
// What it looks like is left to whoever draws: the builder calls the mesh factory once per part
// with its shape, and the factory adds what the renderer needs. Without one the character has
// joints only, which is all that headless play and the tests need.

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace engine {

class Animator;
class HandIk;
class SceneObject;

struct JointShape {
  enum class Kind { Box, Sphere, Capsule };
  std::string part;  // the joint's name
  Kind kind = Kind::Box;
  glm::vec3 size{
      0.1f};  // full extents; a sphere's diameter in x; a capsule's width in x, length in y
  glm::vec3 center{0.0f};  // in the joint's own space
};

using CharacterMeshFactory = std::function<void(SceneObject& joint, const JointShape& shape)>;

struct CharacterRig {
  Ref<SceneObject> root;
  Ref<SceneObject> hips, body, head;
  Ref<SceneObject> leftUpperArm, leftLowerArm, leftHand;
  Ref<SceneObject> rightUpperArm, rightLowerArm, rightHand;
  Ref<SceneObject> leftUpperLeg, leftLowerLeg, leftFoot;
  Ref<SceneObject> rightUpperLeg, rightLowerLeg, rightFoot;
  Ref<Animator> animator;
  Ref<HandIk> ik;
};

class CharacterBuilder {
 public:
  // Metres.
  static constexpr float kHipHeight = 0.9f;
  static constexpr float kUpperArm = 0.28f;
  static constexpr float kLowerArm = 0.26f;
  static constexpr float kUpperLeg = 0.42f;
  static constexpr float kLowerLeg = 0.42f;

  // Builds the character as a child of the parent (a root when it is null).
  static CharacterRig Build(SceneObject* parent, std::string name = "Character",
                            const CharacterMeshFactory& meshFactory = {});
};

}  // namespace engine
