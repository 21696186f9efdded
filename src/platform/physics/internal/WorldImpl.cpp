/*
 * Mirrors the scene's colliders and rigidbodies as Bullet objects, steps them, writes the poses
 * back and calls the contact and trigger hooks. Changes mostly set flags on Body records, which
 * Flush applies; while a step holds the lock Flush does nothing, and the flags wait for the one at
 * the step's end. A step copies scene moves in, simulates, writes poses out, compares touches with
 * the step before and delivers the differences. Hooks may call back into this class, so events
 * name colliders by id, and dead bodies stay allocated until a flush.
 */
#include "platform/physics/internal/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletCallbacks.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/Finite.h"
#include "platform/physics/internal/Queries.h"
#include "platform/physics/internal/ShapeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine::physics_detail {

namespace {

// Continuous collision: sweep a body once it moves more than half its thinnest radius in a
// step, with a sphere a little smaller than it so that resting contacts do not stop the sweep.
constexpr float kCcdThreshold = 0.5f;
constexpr float kCcdSweptRadius = 0.9f;
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s

bool Frozen(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return Any(set & flag);
}

// Gives 0 for a frozen axis and 1 for a free one, to be multiplied into a velocity: freezing y
// gives (1, 0, 1).
btVector3 LinearFactor(RigidbodyConstraints c) {
  return {Frozen(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          Frozen(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          Frozen(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  return {Frozen(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          Frozen(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          Frozen(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Drag as an exponential decay rate, in Bullet's per-second damping fraction.
float Damping(float drag) {
  // Bullet scales velocity by (1 - damping) to the power of the step time, which makes this
  // exp(-drag * time) whatever the step length. Drag 0 gives 0, drag 1 about 0.632.
  return 1.0f - std::exp(-drag);
}

// Pools sized for a course's few hundred touching pairs rather than Bullet's thousands (megabytes
// held from the start); past them, Bullet allocates one at a time.
std::unique_ptr<btDefaultCollisionConfiguration> MakeCollisionConfiguration() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 512;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  return std::make_unique<btDefaultCollisionConfiguration>(info);
}

}  // namespace

// ---- the world ----

WorldImpl::WorldImpl(Scene& scene)
    : scene_(&scene),
      filter_(std::make_unique<PairFilter>(*this)),
      config_(MakeCollisionConfiguration()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<SweptWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                          config_.get())),
      emptyShape_(std::make_unique<btEmptyShape>()),
      joints_(scene, *world_, *this),
      floor_(-std::numeric_limits<float>::infinity()) {
  layerMasks_.fill(PhysicsWorld::kAllLayers);
  world_->setGravity(ToBt(gravity_));
  // Static colliders keep their bounds until they move; we update those ourselves.
  world_->setForceUpdateAllAabbs(false);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

WorldImpl::~WorldImpl() {
  // Joints let go while their bodies are still there.
  joints_.Clear();
  // Bullet holds raw pointers to these objects, so they leave its world before they are freed.
  for (auto& body : bodies_) {
    UnwatchPlacement(*body);
    RemoveFromWorld(*body);
  }
  bodies_.clear();
}

// The cast is unchecked, so the id must have come from a SceneObject. Callers take null to mean
// that the object is gone; the two methods below follow the same rule.
SceneObject* WorldImpl::ObjectOf(EntityId id) const {
  return static_cast<SceneObject*>(scene_->Resolve(id));
}

Collider* WorldImpl::ColliderOf(EntityId id) const {
  return static_cast<Collider*>(scene_->Resolve(id));
}

Rigidbody* WorldImpl::RigidbodyOf(EntityId id) const {
  return static_cast<Rigidbody*>(scene_->Resolve(id));
}

ColliderEntry* WorldImpl::FindCollider(const Collider& collider) const {
  const auto it = colliderById_.find(collider.Id());
  return it == colliderById_.end() ? nullptr : it->second;
}

Body* WorldImpl::FindRigid(const Rigidbody& body) const {
  const auto it = rigidById_.find(body.Id());
  return it == rigidById_.end() ? nullptr : it->second;
}

// Starts at the object itself and walks up its parents. A Rigidbody that is not registered is
// passed over, so the collider belongs to the next one above.
Body* WorldImpl::NearestRigid(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    for (const Rigidbody* body : o->GetComponents<Rigidbody>()) {
      if (Body* b = FindRigid(*body)) return b;
    }
  }
  return nullptr;
}

bool WorldImpl::ShouldCollide(const Body& a, const Body& b) const {
  if (&a == &b || a.dead || b.dead) return false;
  if (a.members.empty() || b.members.empty()) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  // A trigger riding on a body does not meet that body's own colliders.
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;
  // A trigger needs a rigidbody on at least one side, so a static trigger ignores static
  // colliders.
  if (a.kind == BodyKind::Trigger || b.kind == BodyKind::Trigger)
    return static_cast<bool>(a.rigidbody) || static_cast<bool>(b.rigidbody);
  // Two solid bodies that cannot be pushed, such as a kinematic and a static one, have nothing to
  // resolve.
  return a.Dynamic() || b.Dynamic();
}

bool WorldImpl::InMask(const ColliderEntry& entry, std::uint32_t layerMask) const {
  // Reads the object's layer as it is now, not the copy the body took when it entered the world.
  const SceneObject* o = ObjectOf(entry.object);
  return o && (layerMask & (1u << static_cast<unsigned>(o->Layer()))) != 0;
}

glm::vec3 WorldImpl::Gravity() const {
  return gravity_;
}

void WorldImpl::SetGravity(const glm::vec3& gravity) {
  if (!Finite(gravity)) {
    LogWarning("gravity is not finite; keeping the old one");
    return;
  }
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity));
  // Bullet hands new gravity just to bodies that are awake. Applying the settings covers the
  // sleeping ones and wakes them.
  for (auto& b : bodies_) {
    if (b->kind == BodyKind::Rigid && !b->dead) ApplySettings(*b);
  }
}

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= PhysicsWorld::kLayerCount || b < 0 || b >= PhysicsWorld::kLayerCount) {
    LogWarning("layers {} and {} are not both in 0..31; collision matrix unchanged", a, b);
    return;
  }
  // The matrix is kept symmetric: for layers 0 and 3, bit 3 changes in row 0 and bit 0 in row 3.
  // That is why comparing rowA alone shows whether anything changed.
  const std::uint32_t bitA = 1u << static_cast<unsigned>(a);
  const std::uint32_t bitB = 1u << static_cast<unsigned>(b);
  auto& rowA = layerMasks_[static_cast<std::size_t>(a)];
  auto& rowB = layerMasks_[static_cast<std::size_t>(b)];
  const std::uint32_t before = rowA;
  rowA = collide ? (rowA | bitB) : (rowA & ~bitB);
  rowB = collide ? (rowB | bitA) : (rowB & ~bitA);
  if (rowA == before) return;
  // Bullet keeps the pairs it already has: make every pair be found again.
  for (auto& body : bodies_)
    body->readd = true;
  Flush();
}

bool WorldImpl::LayersCollide(int a, int b) const {
  if (a < 0 || a >= PhysicsWorld::kLayerCount || b < 0 || b >= PhysicsWorld::kLayerCount)
    return false;
  return (layerMasks_[static_cast<std::size_t>(a)] & (1u << static_cast<unsigned>(b))) != 0;
}

// ---- colliders ----

Body& WorldImpl::NewBody(BodyKind kind, EntityId object) {
  auto body = std::make_unique<Body>();
  body->kind = kind;
  // Bodies and colliders draw from one rising counter. Since bodies are appended as they are
  // numbered, bodies_ and rigids_ stay sorted by seq, which SyncFromScene relies on.
  body->seq = ++nextSeq_;
  body->object = object;
  Body& ref = *body;
  bodies_.push_back(std::move(body));
  if (kind == BodyKind::Rigid) rigids_.push_back(&ref);
  WatchPlacement(ref, object);
  return ref;
}

// A trigger, or a collider with no rigidbody above it, gets a Bullet object of its own. A solid
// collider under a rigidbody becomes one piece of that body's shape.
void WorldImpl::Attach(ColliderEntry& entry, Body* rigid) {
  if (entry.trigger || !rigid) {
    Body& b = NewBody(entry.trigger ? BodyKind::Trigger : BodyKind::Static, entry.object);
    // A trigger remembers the body it rides on, both for filtering and so that it moves as a
    // kinematic object.
    b.rigidbody = rigid ? rigid->rigidbody : EntityId{};
    b.bullet = std::make_unique<btCollisionObject>();
    b.bullet->setUserPointer(&b);
    b.members.push_back(&entry);
    entry.body = &b;
    return;
  }
  // Members stay in registration order: with members 2 and 5, an entry numbered 3 goes between
  // them. The first one decides the body's material.
  const auto at = std::find_if(rigid->members.begin(), rigid->members.end(),
                               [&](const ColliderEntry* m) { return m->seq > entry.seq; });
  rigid->members.insert(at, &entry);
  rigid->shapeDirty = true;
  entry.body = rigid;
}

void WorldImpl::Detach(ColliderEntry& entry) {
  // Clearing the link first makes a second Detach do nothing.
  Body* b = std::exchange(entry.body, nullptr);
  if (!b) return;
  std::erase(b->members, &entry);
  if (b->kind == BodyKind::Rigid) {
    b->shapeDirty = true;
  } else {
    // A static or trigger body has a single collider, so it goes when that collider goes.
    Kill(*b);
  }
}

// Marks the body and leaves the Bullet object in place until Flush, since a step's results may
// still point to it. The member list is cleared now because its entries can be freed before then.
void WorldImpl::Kill(Body& body) {
  UnwatchPlacement(body);
  body.dead = true;
  body.members.clear();
  anyDead_ = true;
}

void WorldImpl::AddCollider(Collider& collider) {
  // Registering twice changes nothing.
  if (FindCollider(collider)) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = collider.Id();
  entry->object = collider.Object().Id();
  entry->seq = ++nextSeq_;
  entry->trigger = collider.IsTrigger();
  ColliderEntry& e = *entry;
  colliders_.push_back(std::move(entry));
  colliderById_[e.collider] = &e;
  Attach(e, NearestRigid(collider.Object()));
  Flush();
}

void WorldImpl::RemoveCollider(Collider& collider) {
  ColliderEntry* e = FindCollider(collider);
  if (!e) return;
  // Queues the exits of its trigger pairs while its seq is still known. They are delivered at the
  // end, after the flush, so hooks see a world without this collider.
  DropPairs(e->seq);
  Detach(*e);
  colliderById_.erase(e->collider);
  // Frees the entry, so e must not be used after this.
  std::erase_if(colliders_, [&](const auto& owned) { return owned.get() == e; });
  Flush();
  // When called from inside a hook this returns at once, and the delivery already running sends
  // the exits.
  RunDelivery();
}

void WorldImpl::ColliderShapeChanged(Collider& collider) {
  ColliderEntry* e = FindCollider(collider);
  if (!e || !e->body) return;
  // The collider may be one piece of a compound, so the whole body is rebuilt.
  e->body->shapeDirty = true;
  Flush();
}

void WorldImpl::ColliderTriggerChanged(Collider& collider) {
  if (!FindCollider(collider)) return;
  // Leaving as one kind and coming back as the other delivers the exits of the old pairs; those
  // hooks may have disabled it meanwhile.
  RemoveCollider(collider);
  if (collider.IsActiveAndEnabled()) AddCollider(collider);
}

void WorldImpl::ColliderMaterialChanged(Collider& collider) {
  ColliderEntry* e = FindCollider(collider);
  // Friction and bounce sit on the Bullet object, so no rebuild or flush is needed.
  if (e && e->body) ApplyMaterial(*e->body);
}

// ---- rigid bodies ----

void WorldImpl::AddRigidbody(Rigidbody& rb) {
  if (FindRigid(rb)) return;
  Body& b = NewBody(BodyKind::Rigid, rb.Object().Id());
  b.rigidbody = rb.Id();
  // The empty shape stands in until Rebuild makes one from the colliders.
  btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, emptyShape_.get());
  auto rigid = std::make_unique<btRigidBody>(info);
  b.rigid = rigid.get();
  b.bullet = std::move(rigid);
  b.bullet->setUserPointer(&b);
  b.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
  b.kinematic = !rb.IsKinematic();  // so that the mode is applied below
  b.modeDirty = true;
  // Registered before the loop, so that NearestRigid can find it.
  rigidById_[rb.Id()] = &b;

  // Colliders below that this body is now the nearest for join it.
  for (Collider* c : rb.Object().GetComponentsInChildren<Collider>()) {
    ColliderEntry* e = FindCollider(*c);
    if (!e) continue;
    Body* nearest = NearestRigid(c->Object());
    // A trigger keeps its own Bullet object and changes just the body it rides on. Adding it again
    // lets Bullet pick the right flags and find its pairs anew.
    if (e->trigger) {
      const EntityId rider = nearest ? nearest->rigidbody : EntityId{};
      if (e->body && e->body->rigidbody != rider) {
        e->body->rigidbody = rider;
        e->body->readd = true;
      }
    } else if (e->body != nearest) {
      // Solid colliders below a nested rigidbody already have that one as nearest and are left
      // where they are.
      Detach(*e);
      Attach(*e, nearest);
    }
  }
  Flush();
}

void WorldImpl::RemoveRigidbody(Rigidbody& rb) {
  Body* b = FindRigid(rb);
  if (!b) return;
  // Unregistered first, so that NearestRigid below finds the next body up and not this one.
  rigidById_.erase(rb.Id());
  // A copy, because Kill clears the list.
  const std::vector<ColliderEntry*> members = b->members;
  for (ColliderEntry* e : members)
    e->body = nullptr;
  Kill(*b);
  // Its colliders go to the next body up, or become static; those leaving with it (the object
  // is being deactivated or destroyed) wait bodiless for their own OnDisable.
  for (ColliderEntry* e : members) {
    const Collider* c = ColliderOf(e->collider);
    const SceneObject* o = ObjectOf(e->object);
    if (!c || !o || !c->IsActiveAndEnabled() || c->PendingDestroy()) continue;
    // The collider keeps its seq, so a pair that still touches after the next step counts as the
    // same pair and is not reported again.
    Attach(*e, NearestRigid(*o));
  }
  // Triggers that rode on this body pass to the next one up, or become static.
  for (auto& body : bodies_) {
    if (body->dead || body->kind != BodyKind::Trigger || body->rigidbody != rb.Id()) continue;
    const SceneObject* o = ObjectOf(body->object);
    const Body* nearest = o ? NearestRigid(*o) : nullptr;
    body->rigidbody = nearest ? nearest->rigidbody : EntityId{};
    body->readd = true;
  }
  // A velocity set for this body must not come back if it is added again later.
  rb.pendingVelocity_.reset();
  rb.pendingAngularVelocity_.reset();
  Flush();
}

void WorldImpl::RigidbodySettingsChanged(Rigidbody& rb) {
  if (Body* b = FindRigid(rb)) ApplySettings(*b);
}

void WorldImpl::RigidbodyKinematicChanged(Rigidbody& rb) {
  Body* b = FindRigid(rb);
  if (!b) return;
  b->modeDirty = b->kinematic != rb.IsKinematic();
  Flush();
}

// Until the body is registered and its mode applied, the answer is the velocity stored for its
// start, or zero if there is none or it is kinematic.
glm::vec3 WorldImpl::Velocity(const Rigidbody& rb) const {
  const Body* b = FindRigid(rb);
  if (!b || b->modeDirty) {
    return rb.IsKinematic() ? glm::vec3(0.0f) : rb.pendingVelocity_.value_or(glm::vec3(0.0f));
  }
  return ToGlm(b->rigid->getLinearVelocity());
}

glm::vec3 WorldImpl::AngularVelocity(const Rigidbody& rb) const {
  const Body* b = FindRigid(rb);
  if (!b || b->modeDirty) {
    return rb.IsKinematic() ? glm::vec3(0.0f)
                            : rb.pendingAngularVelocity_.value_or(glm::vec3(0.0f));
  }
  return ToGlm(b->rigid->getAngularVelocity());
}

void WorldImpl::SetVelocity(Rigidbody& rb, const glm::vec3& velocity) {
  // Frozen axes are masked out: with y frozen, (1, 2, 3) becomes (1, 0, 3).
  const glm::vec3 v = velocity * ToGlm(LinearFactor(rb.Constraints()));
  Body* b = FindRigid(rb);
  if (!b || b->kinematic || b->modeDirty) {
    // Kept on the component until ApplyMode makes the body dynamic, which then starts with this
    // velocity.
    rb.pendingVelocity_ = v;
    return;
  }
  b->rigid->setLinearVelocity(ToBt(v));
  b->Wake();
}

void WorldImpl::SetAngularVelocity(Rigidbody& rb, const glm::vec3& velocity) {
  const glm::vec3 v = velocity * ToGlm(AngularFactor(rb.Constraints()));
  Body* b = FindRigid(rb);
  if (!b || b->kinematic || b->modeDirty) {
    // Waits for ApplyMode in the same way as the linear velocity.
    rb.pendingAngularVelocity_ = v;
    return;
  }
  b->rigid->setAngularVelocity(ToBt(v));
  b->Wake();
}

void WorldImpl::AddForce(Rigidbody& rb, const glm::vec3& force, const glm::vec3* worldPoint,
                         ForceMode mode) {
  Body* b = FindRigid(rb);
  if (!b || b->kinematic || b->modeDirty) {
    if (rb.IsKinematic()) return;
    // Not simulated yet: an impulse becomes its starting velocity; a force has nothing to act on.
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
      // An impulse of 10 on a mass of 2 changes the velocity by 5; a velocity change is used as
      // given.
      const glm::vec3 change = mode == ForceMode::Impulse ? force / rb.Mass() : force;
      rb.pendingVelocity_ = rb.pendingVelocity_.value_or(glm::vec3(0.0f)) +
                            change * ToGlm(LinearFactor(rb.Constraints()));
    }
    return;
  }
  btRigidBody& body = *b->rigid;
  const float mass = rb.Mass();
  // Bullet divides by the mass, so the two modes that ignore mass multiply by it here and the two
  // cancel out.
  const btVector3 f = ToBt(
      mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange ? force * mass : force);
  // These two modes change the velocity now; the others add to a force that acts during the next
  // step.
  const bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (worldPoint) {
    // Bullet wants the point as an offset from the centre of mass, in world axes.
    const btVector3 arm = ToBt(*worldPoint) - body.getCenterOfMassPosition();
    if (atOnce) {
      body.applyImpulse(f, arm);
    } else {
      body.applyForce(f, arm);
    }
  } else if (atOnce) {
    body.applyCentralImpulse(f);
  } else {
    body.applyCentralForce(f);
  }
  // A sleeping body would not be moved by the force.
  b->Wake();
}

void WorldImpl::AddTorque(Rigidbody& rb, const glm::vec3& torque, ForceMode mode) {
  Body* b = FindRigid(rb);
  // Unlike a force, a torque is not stored for a body that is not simulated yet.
  if (!b || b->kinematic || b->modeDirty) return;
  btRigidBody& body = *b->rigid;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      body.applyTorque(t);
      break;
    case ForceMode::Impulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::Acceleration: {
      // Torque is inertia times angular acceleration. Bullet keeps the inverse inertia, so it is
      // inverted back, and the torque is skipped when the determinant is too close to zero for
      // that.
      const btMatrix3x3& inverse = body.getInvInertiaTensorWorld();
      if (std::abs(inverse.determinant()) > 1e-12f) body.applyTorque(inverse.inverse() * t);
      break;
    }
    case ForceMode::VelocityChange:
      // Inertia plays no part in this mode. The angular factor keeps frozen axes from turning.
      body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
      break;
  }
  b->Wake();
}

bool WorldImpl::IsSleeping(const Rigidbody& rb) const {
  const Body* b = FindRigid(rb);
  if (!b || !b->inWorld || b->kinematic) return false;
  const int state = b->rigid->getActivationState();
  // DISABLE_SIMULATION counts as sleeping: WriteBack sets it on bodies that fell below the floor.
  return state == ISLAND_SLEEPING || state == DISABLE_SIMULATION;
}

void WorldImpl::Sleep(Rigidbody& rb) {
  Body* b = FindRigid(rb);
  if (!b || !b->Dynamic()) return;
  // Velocities are cleared so that the body does not carry on with its old motion when it wakes.
  b->rigid->setLinearVelocity(btVector3(0, 0, 0));
  b->rigid->setAngularVelocity(btVector3(0, 0, 0));
  // Bullet ignores this call for a body in DISABLE_SIMULATION, so one stopped below the floor
  // stays that way.
  b->rigid->setActivationState(ISLAND_SLEEPING);
}

void WorldImpl::WakeUp(Rigidbody& rb) {
  if (Body* b = FindRigid(rb); b && b->Dynamic()) b->Wake();
}

// Returns false when the object should be drawn at its own transform; the outputs are then
// untouched.
bool WorldImpl::RenderPose(const Rigidbody& rb, glm::vec3& position, glm::quat& rotation) const {
  const Body* b = FindRigid(rb);
  if (!b || !b->Dynamic() || !b->inWorld ||
      rb.Interpolation() != RigidbodyInterpolation::Interpolate)
    return false;
  // A script that moved the object since the step is drawn where it put it.
  const Transform& t = rb.GetTransform();
  if (t.Position() != b->seenPosition || t.Rotation() != b->seenRotation) return false;
  // Drawing runs between the last two steps: from x = 2 to x = 3 with a fraction of 0.25 it shows
  // 2.25.
  const float alpha = scene_->PhysicsStepFraction();
  position = glm::mix(b->previousPosition, b->currentPosition, alpha);
  rotation = glm::slerp(b->previousRotation, b->currentRotation, alpha);
  return true;
}

// ---- applying changes ----

void WorldImpl::Flush() {
  // Set while Step simulates and delivers. Bodies must not leave Bullet or be freed then, as the
  // loops there hold pointers to them.
  if (locked_) return;
  // Joints let go of bodies that are leaving or changing before anything else happens.
  joints_.LetGo();
  if (anyDead_) {
    // Dead bodies leave Bullet first, then the lists of raw pointers, and last bodies_, which
    // frees them. The other lists read the dead flag through their pointers, so they must be
    // cleaned before that.
    for (auto& body : bodies_) {
      if (body->dead) RemoveFromWorld(*body);
    }
    const auto dead = [](const Body* b) { return b->dead; };
    std::erase_if(rigids_, dead);
    std::erase_if(toCheck_, dead);
    std::erase_if(bodies_, [](const auto& b) { return b->dead; });
    anyDead_ = false;
  }
  for (auto& body : bodies_) {
    Body& b = *body;
    // The shape comes before the mode because the mode sets the mass, whose inertia is taken from
    // the shape. Both take the body out of the world, and the last line of the loop puts it back.
    if (b.shapeDirty) Rebuild(b);
    if (b.modeDirty) ApplyMode(b);
    if (b.readd) {
      // Leaving and entering again makes Bullet find the body's pairs anew.
      RemoveFromWorld(b);
      b.readd = false;
    }
    if (!b.inWorld) AddToWorld(b);
  }
  // Comes last, since a joint needs its bodies to be in the world.
  joints_.MakeMissing();
}

// Leaves the body out of the world: the caller must add it again.
void WorldImpl::Rebuild(Body& b) {
  RemoveFromWorld(b);
  b.shapeDirty = false;
  const SceneObject* bodyObject = ObjectOf(b.object);
  if (!bodyObject) return;
  const Transform& bt = bodyObject->GetTransform();
  const glm::vec3 bodyPosition = bt.Position();
  const glm::quat inverseRotation = glm::inverse(bt.Rotation());

  ShapeBuilder builder;
  std::vector<ColliderShape> pieces;
  for (ColliderEntry* e : b.members) {
    const Collider* c = ColliderOf(e->collider);
    const SceneObject* o = ObjectOf(e->object);
    if (!c || !o) continue;
    const Transform& t = o->GetTransform();
    // Remembered so that ScaleChanged can tell when this shape is out of date.
    e->scale = t.LossyScale();
    pieces.clear();
    c->AppendShapes(pieces);
    for (ColliderShape& p : pieces)
      p = p.Scaled(e->scale);
    // Colliders on objects below a body keep their place relative to it.
    btTransform place = btTransform::getIdentity();
    if (o != bodyObject) {
      // World offset and rotation are turned into the body's frame. A body at (1, 0, 0) turned 90
      // degrees about y, with a collider at (3, 0, 0), has the offset (2, 0, 0) and the place (0,
      // 0, 2). World positions already include the parents' scale.
      place = ToBt(inverseRotation * (t.Position() - bodyPosition), inverseRotation * t.Rotation());
    }
    builder.Add(e->collider, pieces, place);
  }
  ShapeBuilder::Built built = builder.Build();
  // The new shape is set before the next line frees the old ones, which the Bullet object pointed
  // to until now.
  b.bullet->setCollisionShape(built.root ? built.root : emptyShape_.get());
  b.shapes = std::move(built.owned);
  b.childCollider = std::move(built.childCollider);
  b.innerRadius = built.innerRadius;
  if (b.kind == BodyKind::Rigid) {
    // The members may have changed since the objects to watch were last chosen.
    WatchMembers(b);
    ApplyMass(b);
    ApplySettings(b);
  }
  ApplyMaterial(b);
}

void WorldImpl::ApplyMass(Body& b) {
  const Rigidbody* rb = RigidbodyOf(b.rigidbody);
  if (!rb) return;
  btRigidBody& body = *b.rigid;
  if (b.kinematic) {
    body.setMassProps(0, btVector3(0, 0, 0));
    // Mass zero marks a body static; ours is kinematic, and Bullet must still move it.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    const float mass = rb->Mass();
    btVector3 inertia(0, 0, 0);
    // With no shape to take the inertia from, a nominal tenth of the mass is used, 0.2 per axis
    // for a mass of 2. Bullet reads zero inertia as a body that cannot turn.
    if (b.shapes.empty()) {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    } else {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
  }
  // Bullet's world-space inertia is derived from the local one and must be refreshed after a
  // change.
  body.updateInertiaTensor();
}

void WorldImpl::ApplySettings(Body& b) {
  const Rigidbody* rb = RigidbodyOf(b.rigidbody);
  if (!rb) return;
  btRigidBody& body = *b.rigid;
  body.setDamping(Damping(rb->Drag()), Damping(rb->AngularDrag()));
  if (rb->UseGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity_));
  } else {
    // The flag keeps Bullet from giving the body the world's gravity when that changes or the body
    // is added.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  const btVector3 linear = LinearFactor(rb->Constraints());
  const btVector3 angular = AngularFactor(rb->Constraints());
  body.setLinearFactor(linear);
  body.setAngularFactor(angular);
  // The factors limit later changes, so speed already present on a newly frozen axis is removed
  // here.
  body.setLinearVelocity(body.getLinearVelocity() * linear);
  body.setAngularVelocity(body.getAngularVelocity() * angular);
  // A kinematic body has inverse mass zero in Bullet, and a pending mode change will set the mass
  // itself.
  if (!b.kinematic && !b.modeDirty) {
    const float mass = rb->Mass();
    // The product is 1 while Bullet holds the current mass. Going from mass 2 to 4 gives 0.5 * 4 =
    // 2, so mass and inertia are set again.
    if (std::abs(body.getInvMass() * mass - 1.0f) > 1e-6f) ApplyMass(b);
  }
  // An inner radius of 0.2 gives a threshold of 0.1 and a swept radius of 0.18. Zero switches the
  // sweep off, as for a body without colliders.
  const bool sweep = rb->ContinuousCollision() && b.innerRadius > 0;
  body.setCcdMotionThreshold(sweep ? kCcdThreshold * b.innerRadius : 0.0f);
  body.setCcdSweptSphereRadius(sweep ? kCcdSweptRadius * b.innerRadius : 0.0f);
  if (b.Dynamic() && b.inWorld) b.Wake();
}

void WorldImpl::ApplyMaterial(Body& b) {
  // Bullet has one friction and one bounce per object, so a compound takes those of its earliest
  // registered collider.
  const Collider* first = b.members.empty() ? nullptr : ColliderOf(b.members.front()->collider);
  b.bullet->setFriction(first ? first->Friction() : 0.5f);
  b.bullet->setRestitution(first ? first->Bounciness() : 0.0f);
}

void WorldImpl::ApplyMode(Body& b) {
  Rigidbody* rb = RigidbodyOf(b.rigidbody);
  b.modeDirty = false;
  if (!rb) return;
  // Bullet sorts bodies into static and moving ones when they are added, so the mode is changed
  // while the body is out. Flush adds it again.
  RemoveFromWorld(b);
  btRigidBody& body = *b.rigid;
  b.kinematic = rb->IsKinematic();
  // Forces gathered under the old mode must not act under the new one.
  body.clearForces();
  if (b.kinematic) {
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Its first kinematic velocity comes from its first move, not from where it once was.
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // A kinematic body must not fall asleep. The state is forced because setActivationState would
    // not leave the two DISABLE states.
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keep its place: the object's pose, which a script may have moved since the last step.
    if (const SceneObject* o = ObjectOf(b.object); o && !b.fresh) TakePose(b, *o);
    const glm::vec3 zero(0.0f);
    // Takes the velocity stored while the body was not simulated, once; without one it starts at
    // rest.
    body.setLinearVelocity(ToBt(rb->pendingVelocity_.value_or(zero)));
    body.setAngularVelocity(ToBt(rb->pendingAngularVelocity_.value_or(zero)));
    rb->pendingVelocity_.reset();
    rb->pendingAngularVelocity_.reset();
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  ApplyMass(b);
  ApplySettings(b);
}

// Places the body at the object's pose as a jump. Both Bullet transforms are set, so no velocity
// is derived from it, and previous equals current, so drawing does not glide across the gap.
void WorldImpl::TakePose(Body& b, const SceneObject& object) {
  const Transform& t = object.GetTransform();
  const glm::vec3 position = t.Position();
  const glm::quat rotation = t.Rotation();
  const btTransform pose = ToBt(position, rotation);
  b.bullet->setWorldTransform(pose);
  b.bullet->setInterpolationWorldTransform(pose);
  b.seenMatrix = t.LocalToWorld();
  b.seenPosition = position;
  b.seenRotation = rotation;
  b.previousPosition = b.currentPosition = position;
  b.previousRotation = b.currentRotation = rotation;
  b.fresh = false;
}

void WorldImpl::AddToWorld(Body& b) {
  if (b.inWorld || b.dead) return;
  // A static body or trigger without a shape stays out, while a rigid body without colliders still
  // goes in and can fall.
  if (b.kind != BodyKind::Rigid && b.shapes.empty()) return;
  const SceneObject* o = ObjectOf(b.object);
  if (!o) return;
  if (b.fresh) TakePose(b, *o);
  // A copy for ShouldCollide, against which SyncBody checks for a layer change.
  b.layer = o->Layer();
  if (b.kind == BodyKind::Rigid) {
    // Group and mask have every bit set, which leaves the choice of pairs to the filter callback
    // set in the constructor.
    world_->addRigidBody(b.rigid, -1, -1);
    ApplySettings(b);
  } else {
    // A trigger riding on a body moves every step and stays awake; the rest stand still.
    const bool rides = b.kind == BodyKind::Trigger && b.rigidbody;
    int flags =
        rides ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Bullet still finds the contacts, which FindEvents needs, but does not push anything apart.
    if (b.kind == BodyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.bullet->setCollisionFlags(flags);
    b.bullet->forceActivationState(rides ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(b.bullet.get(), -1, -1);
  }
  // It may have moved while it was out.
  QueueCheck(b);
  b.inWorld = true;
}

void WorldImpl::RemoveFromWorld(Body& b) {
  // Callers may pass a body that is already out.
  if (!b.inWorld) return;
  if (b.rigid) {
    world_->removeRigidBody(b.rigid);
  } else {
    world_->removeCollisionObject(b.bullet.get());
  }
  b.inWorld = false;
}

// Checks the colliders' objects and not just the body's own, since any of them may have been
// scaled separately.
bool WorldImpl::ScaleChanged(const Body& b) const {
  for (const ColliderEntry* e : b.members) {
    const SceneObject* o = ObjectOf(e->object);
    if (o && o->GetTransform().LossyScale() != e->scale) return true;
  }
  return false;
}

// Bullet does not wake a sleeping body when a static one moves away from under it or into it, so
// this is called before and after such a move.
void WorldImpl::WakeAround(const btCollisionObject& object) {
  btVector3 min, max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  // Reach a little further, so that bodies resting on its faces are taken in.
  const btVector3 margin(kTouchTolerance * 10, kTouchTolerance * 10, kTouchTolerance * 10);
  min -= margin;
  max += margin;
  WakeCallback wake;
  broadphase_->aabbTest(min, max, wake);
}

// ---- joints ----

void WorldImpl::AddJoint(HingeJoint& joint) {
  if (joints_.Add(joint)) Flush();
}

void WorldImpl::RemoveJoint(HingeJoint& joint) {
  if (joints_.Remove(joint)) Flush();
}

void WorldImpl::JointChanged(HingeJoint& joint, bool rebuild) {
  if (joints_.Changed(joint, rebuild)) Flush();
}

float WorldImpl::JointAngle(const HingeJoint& joint) const {
  return joints_.Angle(joint);
}

bool WorldImpl::JointHolding(const HingeJoint& joint) const {
  return joints_.Holding(joint);
}

// ---- queries ----

std::optional<RaycastHit> WorldImpl::Cast(const glm::vec3& from, const glm::vec3& to,
                                          std::uint32_t layerMask, QueryTriggers triggers) {
  // Applies pending additions, removals and changes first; during a step's hooks it does nothing.
  // Moved transforms are taken in by the next step, not here.
  Flush();
  return CastLine(*this, *world_, from, to, layerMask, triggers);
}

std::vector<Collider*> WorldImpl::OverlapSphere(const glm::vec3& center, float radius,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
  Flush();
  // Qualified, because the plain name would find this method again.
  return physics_detail::OverlapSphere(*this, *world_, center, radius, layerMask, triggers);
}

// ---- the step ----

void WorldImpl::Step(float seconds) {
  // A call from a hook during a step is ignored, and so is a time that is zero, negative or NaN.
  if (locked_ || !(seconds > 0)) return;
  Flush();
  SyncFromScene();
  locked_ = true;
  // With zero substeps allowed, Bullet makes one step of exactly this length and keeps no time
  // back.
  world_->stepSimulation(seconds, 0, seconds);
  ++steps_;
  WriteBack();
  // Must come after WriteBack and before the hooks run: it empties the list of moved objects, so
  // that what the hooks move is left for the next step's SyncFromScene.
  TakeOwnMoves();
  FindEvents();
  RunDelivery();
  locked_ = false;
  // Applies what the hooks changed while the lock was held.
  Flush();
}

void WorldImpl::WatchPlacement(Body& b, EntityId id) {
  // One object is recorded once per body, which keeps Watch and Unwatch balanced.
  if (b.watchedOwn == id ||
      std::find(b.watchedMembers.begin(), b.watchedMembers.end(), id) != b.watchedMembers.end())
    return;
  SceneObject* o = ObjectOf(id);
  if (!o) return;
  o->GetTransform().Watch();
  placed_.emplace(id, &b);
  if (b.watchedOwn) {
    b.watchedMembers.push_back(id);
  } else {
    b.watchedOwn = id;
  }
}

void WorldImpl::UnwatchPlacement(Body& b) {
  const auto unwatch = [&](EntityId id) {
    // The object may be gone already; the index entry is erased all the same.
    if (SceneObject* o = ObjectOf(id)) o->GetTransform().Unwatch();
    const auto [from, to] = placed_.equal_range(id);
    for (auto it = from; it != to; ++it) {
      // Other bodies may watch the same object, so just this body's entry goes. There is at most
      // one, and the iterator is invalid after the erase.
      if (it->second == &b) {
        placed_.erase(it);
        break;
      }
    }
  };
  if (b.watchedOwn) unwatch(b.watchedOwn);
  for (const EntityId id : b.watchedMembers)
    unwatch(id);
  b.watchedOwn = {};
  b.watchedMembers.clear();
}

void WorldImpl::WatchMembers(Body& b) {
  // Its own object, and those of its colliders, whose scale its shape was built with.
  UnwatchPlacement(b);
  WatchPlacement(b, b.object);
  for (const ColliderEntry* e : b.members)
    WatchPlacement(b, e->object);
}

void WorldImpl::QueueCheck(Body& b) {
  if (b.queued) return;
  // The flag keeps a body from being listed twice; for a rigid body it is the whole message, which
  // SyncBody reads and clears.
  b.queued = true;
  // Rigid bodies are looked at every step anyway.
  if (b.kind != BodyKind::Rigid) toCheck_.push_back(&b);
}

// Tells whether a parent object belongs to another rigid body whose pose was just written, since
// that carries this object along.
bool WorldImpl::BelowWrittenBody(const SceneObject& object, const Body& self) const {
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    const auto [from, to] = placed_.equal_range(o->Id());
    for (auto it = from; it != to; ++it) {
      const Body* b = it->second;
      // placed_ also lists bodies that merely have a collider on the object, so the body's own
      // object is compared.
      if (b != &self && b->wroteBack && b->object == o->Id()) return true;
    }
  }
  return false;
}

// Sorts the moves WriteBack caused: a body's own write is ignored, while colliders and bodies
// carried along by it are queued for the next step.
void WorldImpl::TakeOwnMoves() {
  for (const EntityId id : scene_->TakeMovedObjects()) {
    const auto [from, to] = placed_.equal_range(id);
    for (auto it = from; it != to; ++it) {
      Body* b = it->second;
      // A body's own pose, just written, is what it saw; one carried by another body moved.
      if (b->kind == BodyKind::Rigid && b->wroteBack) {
        const SceneObject* o = ObjectOf(id);
        if (!o || !BelowWrittenBody(*o, *b)) continue;
      }
      QueueCheck(*b);
    }
  }
  // The mark is valid for this pass alone.
  for (Body* b : rigids_)
    b->wroteBack = false;
}

void WorldImpl::SyncFromScene() {
  for (const EntityId id : scene_->TakeMovedObjects()) {
    const auto [from, to] = placed_.equal_range(id);
    for (auto it = from; it != to; ++it)
      QueueCheck(*it->second);
  }
  std::vector<Body*> placed;
  // Swapped out first, because adding a body during the sync queues it again and would change the
  // list being walked.
  placed.swap(toCheck_);
  for (Body* b : placed)
    b->queued = false;
  // In creation order, rigid and static together, as a pass over every body would go: the
  // order Bullet's bounds are updated in shapes its tree.
  std::sort(placed.begin(), placed.end(),
            [](const Body* a, const Body* b) { return a->seq < b->seq; });
  // Merges two lists already sorted by seq: rigids 1 and 4 with placed 2 and 3 are visited as 1,
  // 2, 3, 4. No body is in both, as QueueCheck keeps rigid ones out of toCheck_.
  const std::vector<Body*> rigids = rigids_;
  auto r = rigids.begin();
  auto p = placed.begin();
  while (r != rigids.end() || p != placed.end()) {
    const bool takeRigid = p == placed.end() || (r != rigids.end() && (*r)->seq < (*p)->seq);
    SyncBody(takeRigid ? **r++ : **p++);
  }
}

void WorldImpl::SyncBody(Body& b) {
  if (b.dead || !b.inWorld) return;
  if (b.kind == BodyKind::Rigid && !std::exchange(b.queued, false)) {
    // Nothing it reads has changed since it was last looked at.
    if (b.kinematic) {
      b.previousPosition = b.currentPosition;
      b.previousRotation = b.currentRotation;
    } else {
      // Taken before the step, because the solver changes the velocity on impact and contacts
      // report the speed at which the bodies met.
      b.stepVelocity = ToGlm(b.rigid->getLinearVelocity());
      b.wasActive = b.rigid->isActive();
    }
    return;
  }
  const SceneObject* o = ObjectOf(b.object);
  if (!o) return;
  if (o->Layer() != b.layer) {
    // The pair filter goes by layer, so the body leaves and enters again to have its pairs found
    // anew; AddToWorld takes the new layer.
    RemoveFromWorld(b);
    AddToWorld(b);
  }
  const Transform& t = o->GetTransform();
  if (b.kind != BodyKind::Rigid) {
    // The whole matrix is compared, so a change of scale counts as well as a move.
    const glm::mat4 m = t.LocalToWorld();
    if (m == b.seenMatrix) return;
    b.seenMatrix = m;
    // What rested on it where it was, and what it now overlaps, must wake.
    if (b.kind == BodyKind::Static) WakeAround(*b.bullet);
    b.bullet->setWorldTransform(ToBt(t.Position(), t.Rotation()));
    if (ScaleChanged(b)) {
      Rebuild(b);
      AddToWorld(b);
    } else {
      // Bullet does not refresh the bounds of resting objects by itself here, as the constructor
      // turned that off.
      world_->updateSingleAabb(b.bullet.get());
    }
    if (b.kind == BodyKind::Static) WakeAround(*b.bullet);
    return;
  }
  if (ScaleChanged(b)) {
    Rebuild(b);
    AddToWorld(b);
  }
  const glm::vec3 position = t.Position();
  const glm::quat rotation = t.Rotation();
  if (b.kinematic) {
    // Bullet derives the kinematic velocity from this move.
    b.rigid->setWorldTransform(ToBt(position, rotation));
    // Just the world transform was set: TakePose would also set the interpolation transform, and
    // the derived velocity would be zero.
    b.previousPosition = b.currentPosition;
    b.previousRotation = b.currentRotation;
    b.currentPosition = b.seenPosition = position;
    b.currentRotation = b.seenRotation = rotation;
    return;
  }
  if (position != b.seenPosition || rotation != b.seenRotation) {
    // A script moved the object: the body jumps there, keeping its velocity.
    TakePose(b, *o);
    // A sleeping body's bounds would otherwise stay at the old place.
    world_->updateSingleAabb(b.rigid);
    b.Wake();
  }
  b.stepVelocity = ToGlm(b.rigid->getLinearVelocity());
  b.wasActive = b.rigid->isActive();
}

void WorldImpl::WriteBack() {
  for (Body* body : rigids_) {
    Body& b = *body;
    // Kinematic bodies are driven by the scene, so nothing is written back for them.
    if (b.dead || !b.inWorld || !b.Dynamic()) continue;
    const bool active = b.rigid->isActive();
    // Done for sleeping bodies too, so that the drawn pose comes to rest on the last one.
    b.previousPosition = b.currentPosition;
    b.previousRotation = b.currentRotation;
    // A body asleep before and after the step has not moved. One that fell asleep during it still
    // gets its final pose written.
    if (!active && !b.wasActive) continue;
    SceneObject* o = ObjectOf(b.object);
    if (!o) continue;
    const btTransform& pose = b.rigid->getWorldTransform();
    b.currentPosition = ToGlm(pose.getOrigin());
    // Normalized so that rounding errors do not build up in the rotation.
    b.currentRotation = glm::normalize(ToGlm(pose.getRotation()));
    Transform& t = o->GetTransform();
    t.SetPosition(b.currentPosition);
    t.SetRotation(b.currentRotation);
    // Read back what the transform holds, so that only a script's move counts as one.
    b.seenPosition = t.Position();
    b.seenRotation = t.Rotation();
    b.wroteBack = true;
    // Below the floor the body stops for good unless its state is forced again. The floor starts
    // at minus infinity, so no body is below it until it is set.
    if (active && b.currentPosition.y < floor_) {
      b.rigid->setLinearVelocity(btVector3(0, 0, 0));
      b.rigid->setAngularVelocity(btVector3(0, 0, 0));
      b.rigid->forceActivationState(DISABLE_SIMULATION);
    }
  }
}

// A dynamic body reports its speed from before the step, as the solver has already changed the
// present one. A kinematic body reports the velocity Bullet derived from its move, and the other
// kinds report zero.
glm::vec3 WorldImpl::ContactVelocity(const Body& b) const {
  if (b.kind != BodyKind::Rigid) return glm::vec3(0.0f);
  return b.kinematic ? ToGlm(b.rigid->getLinearVelocity()) : b.stepVelocity;
}

void WorldImpl::FindEvents() {
  std::vector<Touch>& now = touches_;
  now.clear();
  // Must follow the step and come before the IsPredictive calls below.
  world_->NotePredictive();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps manifolds for pairs whose bounds overlap even when they do not touch.
    if (points == 0) continue;
    // A swept body's contact holds its centre where it met the surface, not surface points.
    const bool swept = world_->IsPredictive(m);
    const Body* b0 = BodyOf(m->getBody0());
    const Body* b1 = BodyOf(m->getBody1());
    if (!b0 || !b1 || b0->dead || b1->dead) continue;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      // A point the solver pushed on is a touch even when still apart: that is where a fast
      // body meets a surface, in the step whose velocity was its impact.
      if (point.getDistance() >= kTouchTolerance && !(point.getAppliedImpulse() > 0)) continue;
      // Traces the child index of a compound to the collider that made it.
      const ColliderEntry* e0 = b0->ColliderForChild(point.m_index0);
      const ColliderEntry* e1 = b1->ColliderForChild(point.m_index1);
      if (!e0 || !e1 || e0 == e1) continue;
      Touch touch;
      // The collider registered first becomes a, so a pair has the same key in each step: seq 7
      // against seq 4 gives (4, 7). PairTracker compares by that key.
      const bool swap = e0->seq > e1->seq;
      const ColliderEntry& a = swap ? *e1 : *e0;
      const ColliderEntry& b = swap ? *e0 : *e1;
      touch.seqA = a.seq;
      touch.seqB = b.seq;
      touch.a = a.collider;
      touch.b = b.collider;
      touch.triggerA = a.trigger;
      touch.triggerB = b.trigger;
      touch.distance = point.getDistance();
      // Bullet's normal points from body 1 towards body 0.
      const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
      if (swept) {
        // Body 0 is the swept one here. Going back along the normal by its radius reaches the
        // surface: a centre at y = 0.45 with radius 0.45 over a flat floor gives y = 0.
        const float radius = m->getBody0()->getCcdSweptSphereRadius();
        touch.point = ToGlm(point.getPositionWorldOnB()) - normal * radius;
      } else {
        // Halfway between the two surface points, which differ when the bodies overlap or are
        // slightly apart.
        touch.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      }
      // Flipped along with the pair, so that it still points from b towards a.
      touch.normal = swap ? -normal : normal;
      touch.velocityA = ContactVelocity(swap ? *b1 : *b0);
      touch.velocityB = ContactVelocity(swap ? *b0 : *b1);
      now.push_back(touch);
    }
  }
  // Appends the changes to pending_ and hands the touch list back empty for the next step.
  pairs_.Update(now, pending_);
}

void WorldImpl::DropPairs(std::uint64_t seq) {
  pairs_.Forget(seq, pending_);
}

void WorldImpl::RunDelivery() {
  if (delivering_) return;  // the running delivery picks up what was added
  delivering_ = true;
  // Goes by index and reads the size afresh each time, since hooks may append events and make the
  // vector reallocate. The event is copied for the same reason.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const PhysicsEvent event = pending_[i];
    Deliver(event);
  }
  pending_.clear();
  delivering_ = false;
}

template <class Call>
void WorldImpl::NotifyObject(SceneObject& object, const Call& call) {
  // Hooks may add components: call those that were there when the delivery began.
  std::vector<EntityId> ids;
  ids.reserve(object.ComponentCount());
  for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    ids.push_back(object.ComponentAt(i).Id());
  for (const EntityId id : ids) {
    auto* c = static_cast<Component*>(scene_->Resolve(id));
    // An earlier hook may have destroyed or disabled a component on the list.
    if (c && c->IsActiveAndEnabled() && !c->PendingDestroy()) call(*c);
  }
}

template <class Call>
void WorldImpl::Notify(Collider& collider, const Call& call) {
  // Components on the collider's own object hear first, then those on its rigidbody's object. When
  // both are the same object, it is told once.
  SceneObject& object = collider.Object();
  NotifyObject(object, call);
  if (Rigidbody* rb = collider.AttachedRigidbody(); rb && &rb->Object() != &object)
    NotifyObject(rb->Object(), call);
}

void WorldImpl::Deliver(const PhysicsEvent& event) {
  const Touch& t = event.touch;
  Collider* a = ColliderOf(t.a);
  Collider* b = ColliderOf(t.b);
  // If either collider is gone by now, neither side is told.
  if (!a || !b) return;
  if (event.kind == PhysicsEvent::Kind::Contact) {
    Contact toA;
    toA.otherCollider = b;
    toA.otherObject = &b->Object();
    toA.otherRigidbody = b->AttachedRigidbody();
    toA.thisCollider = a;
    toA.point = t.point;
    toA.normal = t.normal;
    // Seen from b: a falling at (0, -5, 0) onto a still b gives (0, -5, 0) here and (0, 5, 0) in
    // the other record, with speed 5 in both.
    toA.relativeVelocity = t.velocityA - t.velocityB;
    toA.relativeSpeed = glm::length(toA.relativeVelocity);
    // The point and the speed hold for both sides; the colliders are exchanged and the vectors
    // negated.
    Contact toB = toA;
    toB.otherCollider = a;
    toB.otherObject = &a->Object();
    toB.otherRigidbody = a->AttachedRigidbody();
    toB.thisCollider = b;
    toB.normal = -t.normal;
    toB.relativeVelocity = -toA.relativeVelocity;
    Notify(*a, [&](Component& c) { c.OnContactBegin(toA); });
    Notify(*b, [&](Component& c) { c.OnContactBegin(toB); });
    return;
  }
  const bool enter = event.kind == PhysicsEvent::Kind::Enter;
  const auto tell = [&](Collider& to, Collider& other) {
    Notify(to, [&](Component& c) {
      if (enter) {
        c.OnTriggerEnter(other);
      } else {
        c.OnTriggerExit(other);
      }
    });
  };
  // The trigger's side hears first.
  if (t.triggerA || !t.triggerB) {
    tell(*a, *b);
    tell(*b, *a);
  } else {
    tell(*b, *a);
    tell(*a, *b);
  }
}

}  // namespace engine::physics_detail
