#pragma once
// What OnContactBegin(const Contact&) tells a component about a touch that began in the last
// physics step. Valid only during that call: copy what you need, never keep the pointers.

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Contact {
  Collider* otherCollider = nullptr;    // the collider touched
  SceneObject* otherObject = nullptr;   // its object
  Rigidbody* otherRigidbody = nullptr;  // the body it is part of; none for a static collider
  Collider* thisCollider = nullptr;     // ours, the one that was touched
  glm::vec3 point{0.0f};                // in world space, between the two surfaces
  glm::vec3 normal{0.0f};               // in world space, from the other collider towards ours
  // Our velocity minus the other's, as they came together (before the step that found it).
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;  // its length
};

}  // namespace engine
