#pragma once
// A headless scene with physics: helpers to build bodies and colliders and to run whole frames
// until a given number of physics steps has run.

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneObject.h"
#include "support/SceneFixture.h"

namespace physics_testing {

// Records the physics hooks it receives as "tag:enter:other", "tag:exit:other" and
// "tag:contact:other".
class PhysicsProbe : public engine::Component {
 public:
  PhysicsProbe(testing_support::Recorder& recorder, std::string tag)
      : recorder_(&recorder), tag_(std::move(tag)) {}
  void OnTriggerEnter(engine::Collider& other) override { Add("enter", other.Name()); }
  void OnTriggerExit(engine::Collider& other) override { Add("exit", other.Name()); }
  void OnContactBegin(const engine::Contact& contact) override {
    Add("contact", contact.otherObject->Name());
  }

 private:
  void Add(const char* what, const std::string& other) {
    recorder_->Add(tag_ + ":" + what + ":" + other);
  }
  testing_support::Recorder* recorder_;
  std::string tag_;
};

class PhysicsFixture : public testing_support::SceneFixture {
 protected:
  engine::PhysicsWorld& World() { return engine::PhysicsWorld::Of(GetScene()); }

  // Runs whole frames until `steps` more physics steps have run.
  void Steps(int steps) {
    const std::uint64_t target = World().StepCount() + static_cast<std::uint64_t>(steps);
    while (World().StepCount() < target)
      Step();
  }

  engine::SceneObject& Ball(const std::string& name, const glm::vec3& position,
                            float radius = 0.12f, engine::SceneObject* parent = nullptr) {
    auto& o = Create(name, parent);
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::Rigidbody>();
    o.AddComponent<engine::SphereCollider>().SetRadius(radius);
    return o;
  }

  engine::SceneObject& Box(const std::string& name, const glm::vec3& position,
                           const glm::vec3& size, bool trigger = false) {
    auto& o = Create(name);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }

  static engine::Rigidbody& Body(engine::SceneObject& o) {
    return *o.GetComponent<engine::Rigidbody>();
  }
};

}  // namespace physics_testing
