/*
 * Stores local placement and derives world placement from it on demand. The setters here end in
 * Touch, which gives the transform a new stamp, moves the scene's placement epoch on and lists the
 * watched objects of the subtree with the scene. WorldMatrix and WorldRotation refresh the parent
 * first, then compare stamp and parent version to decide whether their kept value still holds.
 */
#include "platform/scene/Transform.h"

#include <atomic>
#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

// Starts at 1, which leaves 0 free to mean a cache that was never filled.
std::uint64_t NextStamp() {
  static std::atomic<std::uint64_t> counter{0};  // unique across scenes, like entity generations
  return ++counter;
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative such as -0.00001 rounds to 360 in float, so values this close to
  // a full turn become 0.
  if (wrapped >= 359.9999f) wrapped = 0;
  return wrapped;
}

}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // The turn about z acts first, then x, then y; EulerFromQuat has to extract in the same order
  // for a rotation to survive the round trip.
  return glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(r.y, r.x, r.z)));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), y, x, z);
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Transform::Transform(SceneObject& owner) : owner_(&owner), stamp_(NextStamp()) {}

void Transform::Touch() {
  stamp_ = NextStamp();
  ++owner_->GetScene().placementEpoch_;
  if (watchedBelow_ != 0) ListMoved();
}

// watchedBelow_ counts the watches on this object and on everything below it, so branches at zero
// are skipped. While listed_ is set, the object is not entered again.
void Transform::ListMoved() {
  if (watchers_ > 0 && !listed_) {
    listed_ = true;
    owner_->GetScene().movedObjects_.push_back(owner_->Id());
  }
  // Equal counts mean that no watch sits deeper than this object.
  if (watchedBelow_ == watchers_) return;
  for (std::size_t i = 0; i < owner_->ChildCount(); ++i) {
    Transform& child = owner_->Child(i).GetTransform();
    if (child.watchedBelow_ != 0) child.ListMoved();
  }
}

// Adds or takes away the whole subtree's watches along the current parent chain, so it has to run
// while the branch is linked to the ancestors concerned.
void Transform::CountInAncestors(int sign) {
  if (watchedBelow_ == 0) return;
  for (Transform* t = Parent(); t; t = t->Parent()) {
    t->watchedBelow_ =
        sign > 0 ? t->watchedBelow_ + watchedBelow_ : t->watchedBelow_ - watchedBelow_;
  }
}

void Transform::Watch() {
  ++watchers_;
  for (Transform* t = this; t; t = t->Parent())
    ++t->watchedBelow_;
}

void Transform::Unwatch() {
  // An unmatched call must not lower the ancestors' counts, which other watches share.
  if (watchers_ == 0) return;
  --watchers_;
  for (Transform* t = this; t; t = t->Parent())
    --t->watchedBelow_;
}

void Transform::LayerChanged() {
  if (watchers_ > 0 && !listed_) {
    listed_ = true;
    owner_->GetScene().movedObjects_.push_back(owner_->Id());
  }
}

const glm::mat4& Transform::WorldMatrix() const {
  const std::uint64_t epoch = owner_->GetScene().placementEpoch_;
  if (world_.version != 0 && world_.checkedEpoch == epoch) return world_.value;
  const Transform* parent = Parent();
  std::uint64_t parentVersion = 0;
  if (parent) {
    parent->WorldMatrix();
    parentVersion = parent->world_.version;
  }
  if (world_.version == 0 || world_.ownStamp != stamp_ || world_.parent != parent ||
      world_.parentVersion != parentVersion) {
    world_.value = parent ? parent->world_.value * LocalMatrix() : LocalMatrix();
    // The version changes only when the value is rebuilt: if one child moves, its sibling finds
    // the parent's version unchanged and just notes the new epoch.
    world_.version = NextStamp();
    world_.ownStamp = stamp_;
    world_.parent = parent;
    world_.parentVersion = parentVersion;
  }
  world_.checkedEpoch = epoch;
  return world_.value;
}

// Kept apart from the matrix, whose columns also carry scale. Normalizing each product stops
// rounding errors from building up down a deep chain.
const glm::quat& Transform::WorldRotation() const {
  const std::uint64_t epoch = owner_->GetScene().placementEpoch_;
  if (rotation_.version != 0 && rotation_.checkedEpoch == epoch) return rotation_.value;
  const Transform* parent = Parent();
  std::uint64_t parentVersion = 0;
  if (parent) {
    parent->WorldRotation();
    parentVersion = parent->rotation_.version;
  }
  if (rotation_.version == 0 || rotation_.ownStamp != stamp_ || rotation_.parent != parent ||
      rotation_.parentVersion != parentVersion) {
    rotation_.value =
        parent ? glm::normalize(parent->rotation_.value * localRotation_) : localRotation_;
    rotation_.version = NextStamp();
    rotation_.ownStamp = stamp_;
    rotation_.parent = parent;
    rotation_.parentVersion = parentVersion;
  }
  rotation_.checkedEpoch = epoch;
  return rotation_.value;
}

Transform* Transform::Parent() const {
  SceneObject* parent = owner_->Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  Touch();
}

glm::vec3 Transform::LocalEulerAngles() const {
  return EulerFromQuat(localRotation_);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  localRotation_ = QuatFromEuler(degrees);
  Touch();
}

glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the columns gives translation times rotation times scale: unrotated, with scale 2 and
  // position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = glm::vec4(localPosition_, 1.0f);
  return m;
}

glm::mat4 Transform::LocalToWorld() const {
  return WorldMatrix();
}

glm::mat4 Transform::WorldToLocal() const {
  // Children placed in world terms ask their parent for it, often many times between its moves.
  const glm::mat4& world = WorldMatrix();
  // WorldMatrix has to run before this test, because it brings world_.version up to date.
  if (inverseOf_ != world_.version) {
    inverseWorld_ = glm::inverse(world);
    inverseOf_ = world_.version;
  }
  return inverseWorld_;
}

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* parent = Parent();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::Rotation() const {
  return WorldRotation();
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* parent = Parent();
  localRotation_ = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
  Touch();
}

glm::vec3 Transform::EulerAngles() const {
  return EulerFromQuat(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(QuatFromEuler(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

// A product per axis that ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about z is stretched along its own y, yet this reports 2 on x.
glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const glm::vec3& offset, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * offset : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  const glm::quat delta = QuatFromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    localRotation_ = glm::normalize(localRotation_ * delta);
    Touch();
  } else {
    SetRotation(delta * Rotation());
  }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 direction = target - Position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = worldUp;
  // Looking nearly along up would make the cross product vanish. With forward and up both (0, 1,
  // 0), z steps in as up and right becomes (-1, 0, 0).
  if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 trueUp = glm::cross(forward, right);
  SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

}  // namespace engine
