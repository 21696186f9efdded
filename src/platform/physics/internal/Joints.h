#pragma once
// The hinge joints of the physics world and the Bullet constraints that make them hold. A joint
// holds once its body (and its connected body, if it has one) is in the world; it lets go before
// either body leaves or changes, and is made afresh after. Internal to the physics sources.

#include <memory>
#include <vector>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include "platform/scene/Ref.h"

namespace engine {
class HingeJoint;
class Scene;
}  // namespace engine

namespace engine::physics_detail {

struct Body;
class WorldImpl;

class Joints {
 public:
  // bodies: where the joints find the Bullet bodies of their Rigidbodies.
  Joints(Scene& scene, btDynamicsWorld& world, const WorldImpl& bodies);
  ~Joints();
  Joints(const Joints&) = delete;
  Joints& operator=(const Joints&) = delete;

  // Each of these returns whether the world must flush for the change to take effect.
  bool Add(const HingeJoint& joint);
  bool Remove(const HingeJoint& joint);
  // rebuild: the joint's frame or bodies changed, so it is made afresh; otherwise only its
  // limits and spring are applied, at once.
  bool Changed(const HingeJoint& joint, bool rebuild);

  float Angle(const HingeJoint& joint) const;
  bool Holding(const HingeJoint& joint) const;

  // The two halves of the world's flush. Before the bodies are brought up to date: let go of
  // bodies that are leaving or changing, and forget removed joints. After it: make the joints
  // that do not hold yet, where their bodies are in the world.
  void LetGo();
  void MakeMissing();
  // Lets go of every body and forgets every joint.
  void Clear();

 private:
  struct Entry {
    EntityId joint;
    EntityId object;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    Body* own = nullptr;
    Body* connected = nullptr;  // none: held to the world
    bool dirty = true;          // to be made afresh
    bool removed = false;
    bool warned = false;
  };

  Entry* Find(const HingeJoint& joint) const;
  void Make(Entry& entry);
  void ApplySettings(Entry& entry, const HingeJoint& joint);
  void Drop(Entry& entry);

  Scene* scene_;
  btDynamicsWorld* world_;
  const WorldImpl* bodies_;
  std::unique_ptr<btRigidBody> anchor_;  // what a joint without a connected body holds to
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace engine::physics_detail
