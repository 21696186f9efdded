/*
 * Keeps a list of hinge joints and gives each one a Bullet constraint while the bodies it needs
 * are in the world. Add and Remove edit the list, and Changed marks an entry for rebuilding or
 * applies its settings on the spot. The constraints themselves are made and dropped by the owner's
 * flush, which calls LetGo, brings the bodies up to date and then calls MakeMissing. An entry
 * names its scene objects by id and holds raw Body pointers just while its constraint exists, so
 * LetGo must run before dead bodies are freed.
 */
#include "platform/physics/internal/Joints.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/Body.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

// A hinge frame whose x axis is the hinge axis.
btMatrix3x3 BasisAlong(const glm::vec3& axis) {
  // The helper must not be parallel to the axis, or the cross product would vanish; an axis close
  // to vertical takes x instead of y. For the axis (0, 1, 0) the helper is (1, 0, 0), z comes out
  // as (0, 0, -1) and y as (1, 0, 0).
  const glm::vec3 x = glm::normalize(axis);
  const glm::vec3 helper =
      std::abs(x.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  const glm::vec3 z = glm::normalize(glm::cross(x, helper));
  const glm::vec3 y = glm::cross(z, x);
  // Bullet takes the entries row by row, so x, y and z end up as the columns.
  return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

}  // namespace

// The anchor body has mass zero, so Bullet treats it as immovable, and it rests at the identity
// pose. The world passes itself in while still being constructed, so bodies is stored here and not
// used.
Joints::Joints(Scene& scene, btDynamicsWorld& world, const WorldImpl& bodies)
    : scene_(&scene),
      world_(&world),
      bodies_(&bodies),
      anchor_(std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr))) {}

Joints::~Joints() {
  Clear();
}

// Skips removed entries, so a joint taken out and added again before the next flush gets a new
// entry while the old one waits for LetGo.
Joints::Entry* Joints::Find(const HingeJoint& joint) const {
  for (const auto& j : entries_) {
    if (j->joint == joint.Id() && !j->removed) return j.get();
  }
  return nullptr;
}

bool Joints::Add(const HingeJoint& joint) {
  if (Find(joint)) return false;
  auto entry = std::make_unique<Entry>();
  entry->joint = joint.Id();
  entry->object = joint.Object().Id();
  entries_.push_back(std::move(entry));
  return true;
}

bool Joints::Remove(const HingeJoint& joint) {
  Entry* j = Find(joint);
  if (!j) return false;
  // The constraint stays in Bullet until LetGo, because a step may be running now.
  j->removed = true;
  return true;
}

bool Joints::Changed(const HingeJoint& joint, bool rebuild) {
  Entry* j = Find(joint);
  if (!j) return false;
  if (rebuild) {
    j->dirty = true;
    j->warned = false;
    return true;
  }
  // Without a constraint there is nothing to set: Make reads the settings when it builds one.
  if (j->constraint) ApplySettings(*j, joint);
  return false;
}

float Joints::Angle(const HingeJoint& joint) const {
  const Entry* j = Find(joint);
  if (!j || !j->constraint) return 0;
  // Refreshes the angle from the bodies' present poses; otherwise it would be the one from the
  // last solve.
  j->constraint->calculateTransforms();
  return glm::degrees(j->constraint->getAngle(0));
}

bool Joints::Holding(const HingeJoint& joint) const {
  const Entry* j = Find(joint);
  return j && j->constraint;
}

void Joints::LetGo() {
  for (auto& joint : entries_) {
    if (!joint->constraint) continue;
    const bool gone =
        (joint->own && joint->own->dead) || (joint->connected && joint->connected->dead);
    if (joint->dirty || joint->removed || gone) Drop(*joint);
  }
  // Erased after the drops above, so no constraint is freed while Bullet still points to it.
  std::erase_if(entries_, [](const auto& j) { return j->removed; });
}

// Tries again at each flush, so a joint whose bodies were not ready is picked up once they are.
void Joints::MakeMissing() {
  for (auto& joint : entries_) {
    if (!joint->constraint) Make(*joint);
  }
}

void Joints::Clear() {
  for (auto& joint : entries_)
    Drop(*joint);
  entries_.clear();
}

// Returns early, leaving the constraint null, whenever something it needs is not there yet; the
// next flush tries again.
void Joints::Make(Entry& j) {
  HingeJoint* h = static_cast<HingeJoint*>(scene_->Resolve(j.joint));
  SceneObject* o = static_cast<SceneObject*>(scene_->Resolve(j.object));
  if (!h || !o) return;
  Body* own = nullptr;
  // The first Rigidbody that is registered with the world wins.
  for (const Rigidbody* rb : o->GetComponents<Rigidbody>()) {
    if ((own = bodies_->FindRigid(*rb))) break;
  }
  if (!own || !own->inWorld) {
    // A body switched off is meant; one missing is a mistake worth a line.
    if (!j.warned && !h->PendingDestroy() && !o->GetComponent<Rigidbody>())
      LogWarning("hinge joint on '{}' waits for a Rigidbody on its object", o->Name());
    j.warned = true;
    return;
  }
  Body* connected = nullptr;
  const SceneObject* connectedObject = nullptr;
  if (const EntityId id = h->connectedBody_.Id()) {
    const Rigidbody* rb = static_cast<Rigidbody*>(scene_->Resolve(id));
    connected = rb ? bodies_->FindRigid(*rb) : nullptr;
    if (!connected || !connected->inWorld) return;  // until the connected body is back
    if (connected == own) {
      if (!j.warned) LogWarning("hinge joint on '{}' is connected to its own body", o->Name());
      j.warned = true;
      return;
    }
    connectedObject = &rb->Object();
  }

  const Transform& t = o->GetTransform();
  const glm::vec3 anchor = t.TransformPoint(h->anchor_);
  const btMatrix3x3 basis = BasisAlong(t.TransformDirection(h->axis_));
  glm::vec3 connectedAnchor = anchor;
  if (h->autoConnectedAnchor_) {
    // The computed anchor is stored in the component: in the connected object's local space, or in
    // world space when there is none.
    h->connectedAnchor_ =
        connectedObject ? connectedObject->GetTransform().InverseTransformPoint(anchor) : anchor;
  } else {
    connectedAnchor = connectedObject
                          ? connectedObject->GetTransform().TransformPoint(h->connectedAnchor_)
                          : h->connectedAnchor_;
  }
  // Our body goes first: Bullet then reads the angle as ours relative to the connected one.
  const btTransform frameOwn =
      own->rigid->getWorldTransform().inverse() * btTransform(basis, ToBt(anchor));
  // Both frames are local to their body: the inverse pose times the hinge frame in the world. An
  // unrotated body at (2, 0, 0) with its anchor at (3, 0, 0) gets a frame at (1, 0, 0). Without a
  // connected body the pose is the identity, so that frame stays in world space.
  const btTransform connectedPose =
      connected ? connected->rigid->getWorldTransform() : btTransform::getIdentity();
  const btTransform frameConnected =
      connectedPose.inverse() * btTransform(basis, ToBt(connectedAnchor));
  btRigidBody& holder = connected ? *connected->rigid : *anchor_;
  j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*own->rigid, holder, frameOwn,
                                                                  frameConnected);
  // Equal lower and upper limits lock an axis, so these two lines pin the anchors together.
  j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
  j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
  // Set before ApplySettings, which wakes the body through this pointer.
  j.own = own;
  j.connected = connected;
  j.dirty = false;
  j.warned = false;
  ApplySettings(j, *h);
  // The second argument stops the two linked bodies from colliding with each other.
  world_->addConstraint(j.constraint.get(), true);
}

// Needs j.constraint to exist. Limits and spring target are in degrees on the component and
// radians in Bullet: a maximum of 90 becomes about 1.571. The other two angular axes get 0 for
// both limits and stay locked.
void Joints::ApplySettings(Entry& j, const HingeJoint& h) {
  btGeneric6DofSpring2Constraint& c = *j.constraint;
  if (h.useLimits_) {
    c.setAngularLowerLimit(btVector3(glm::radians(h.limits_.min), 0, 0));
    c.setAngularUpperLimit(btVector3(glm::radians(h.limits_.max), 0, 0));
  } else {
    // A lower limit above the upper one leaves the axis free.
    c.setAngularLowerLimit(btVector3(1, 0, 0));
    c.setAngularUpperLimit(btVector3(-1, 0, 0));
  }
  constexpr int kHingeAxis = 3;  // the first angular degree of freedom
  c.enableSpring(kHingeAxis, h.useSpring_);
  if (h.useSpring_) {
    c.setStiffness(kHingeAxis, h.spring_.spring);
    c.setDamping(kHingeAxis, h.spring_.damper);
    c.setEquilibriumPoint(kHingeAxis, glm::radians(h.spring_.targetPosition));
  }
  // A sleeping body would not react to the new limits or spring.
  if (j.own) j.own->Wake();
}

void Joints::Drop(Entry& j) {
  if (!j.constraint) return;
  // Bullet holds a raw pointer, so the constraint leaves the world before it is freed.
  world_->removeConstraint(j.constraint.get());
  j.constraint.reset();
  // Bodies that stay may have been resting on the joint's hold and must start moving without it.
  if (j.own && !j.own->dead) j.own->Wake();
  if (j.connected && !j.connected->dead && j.connected->Dynamic()) j.connected->Wake();
  // Flush may free these bodies right after LetGo.
  j.own = nullptr;
  j.connected = nullptr;
}

}  // namespace engine::physics_detail
