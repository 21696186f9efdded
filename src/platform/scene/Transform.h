#pragma once
// Where a scene object is: local position, rotation and scale relative to its parent.
//
// Axes: +x right, +y up, +z forward (the track runs along +z). Euler angles are in degrees and
// apply z first, then x, then y, so that yaw about y is outermost.

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner);
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *owner_; }
  Transform* Parent() const;

  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
  }
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
  }
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
  // World scale, exact only without rotated non-uniform scale above it.
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalMatrix() const;
  glm::mat4 LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& offset, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  // Turns so that forward points at the target, keeping up as close to worldUp as it can.
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  // Watching, for a system that must hear of every change of an object's world placement (its
  // own local placement or an ancestor's, its parent, its layer) without looking every frame:
  // a watched transform that may have changed is listed once in Scene::TakeMovedObjects. Counted:
  // each Watch needs its Unwatch.
  void Watch();
  void Unwatch();
  bool Watched() const { return watchers_ > 0; }
  // The object's layer changed: what watches it reads the layer too.
  void LayerChanged();

 private:
  friend class Scene;
  // The world matrix and rotation are kept from their last reading, for as long as this local
  // placement, the parent and the parent's own kept values are the ones they were made from:
  // every change of a local placement takes a new stamp, unique in the process, so a kept value
  // can never outlive what it was made from.
  template <class Value>
  struct Kept {
    Value value{};
    std::uint64_t version = 0;  // a new stamp each time the value is made again
    std::uint64_t ownStamp = 0;
    const Transform* parent = nullptr;
    std::uint64_t parentVersion = 0;
    // The scene's placement epoch when last found right: while it stays, nothing in the scene
    // has moved or changed parent, so the value holds without looking up the parents.
    std::uint64_t checkedEpoch = 0;
  };
  void Touch();
  // Lists this transform and the watched ones below it as moved.
  void ListMoved();
  // Keeps the ancestors' counts of watched transforms below them as the parent changes.
  void CountInAncestors(int sign);
  const glm::mat4& WorldMatrix() const;
  const glm::quat& WorldRotation() const;

  SceneObject* owner_;  // the object this transform is part of
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint64_t stamp_;
  std::uint32_t watchers_ = 0;
  std::uint32_t watchedBelow_ = 0;  // watchers here and in the subtree below
  bool listed_ = false;             // in the scene's moved list now
  mutable Kept<glm::mat4> world_;
  // The inverse of the world matrix, and the world matrix's version it was made from.
  mutable glm::mat4 inverseWorld_{1.0f};
  mutable std::uint64_t inverseOf_ = 0;
  mutable Kept<glm::quat> rotation_;
};

// Euler degrees (z, then x, then y) to a rotation and back; angles read back in [0, 360).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& rotation);

}  // namespace engine
