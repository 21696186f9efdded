#pragma once
// Plain Bullet, set up as our physics layer sets up its world, for the benchmarks that weigh our
// layer against it: bodies and triggers owned here, balls with the layer's sweep and sleep values.

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

class PlainBulletWorld {
 public:
  PlainBulletWorld()
      : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // As our layer has it: static bounds are not recomputed every step.
    world_.setForceUpdateAllAabbs(false);
  }
  ~PlainBulletWorld() {
    for (auto& body : bodies_)
      world_.removeRigidBody(body.get());
    for (auto& trigger : triggers_)
      world_.removeCollisionObject(trigger.get());
  }
  PlainBulletWorld(const PlainBulletWorld&) = delete;
  PlainBulletWorld& operator=(const PlainBulletWorld&) = delete;

  void Step(float step) { world_.stepSimulation(step, 0, step); }

  btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose,
                       const btVector3& velocity, float bounce, float friction) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_restitution = bounce;
    info.m_friction = friction;
    auto body = std::make_unique<btRigidBody>(info);
    body->setLinearVelocity(velocity);
    world_.addRigidBody(body.get());
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    return *bodies_.back();
  }

  // A ball of mass 1 with continuous collision, as the game's balls have it.
  btRigidBody& AddBall(float radius, const btVector3& at, const btVector3& velocity, float bounce,
                       float friction, float angularDrag) {
    btRigidBody& ball =
        AddBody(std::make_unique<btSphereShape>(radius), 1,
                btTransform(btQuaternion::getIdentity(), at), velocity, bounce, friction);
    ball.setCcdMotionThreshold(0.5f * radius);
    ball.setCcdSweptSphereRadius(0.9f * radius);
    ball.setDamping(0, 1 - std::exp(-angularDrag));
    ball.setSleepingThresholds(0.1f, 0.1f);
    return ball;
  }

  // A static volume that reports overlaps and pushes nothing.
  void AddTrigger(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(shape.get());
    object->setWorldTransform(pose);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world_.addCollisionObject(object.get());
    triggers_.push_back(std::move(object));
    shapes_.push_back(std::move(shape));
  }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<std::unique_ptr<btCollisionObject>> triggers_;
};
