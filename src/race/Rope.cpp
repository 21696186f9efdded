/*
 * The rope is a chain of objects, each the first child of the one before. Clear strips the joints
 * and bodies and puts the links back in line; Create begins with it, so it can run again with
 * another segment count. Create then gives the first links bodies, hinges each to its predecessor
 * and switches off the chain after them.
 */
#include "race/Rope.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace {

template <class T>
void RemoveAll(engine::SceneObject& link) {
  for (T* component : link.GetComponents<T>()) {
    component->SetEnabled(false);  // out of the world now, freed at the end of the frame
    link.GetScene().Destroy(*component);
  }
}

}  // namespace

void Rope::Clear() {
  engine::SceneObject* link = ropeStart.Get();
  // The last link has no child and is not reset; it never becomes a segment, since Create asks for
  // more links than segments.
  while (link && link->ChildCount() > 0) {
    // Joints go before the bodies they act on.
    RemoveAll<engine::HingeJoint>(*link);
    RemoveAll<engine::Rigidbody>(*link);
    link->SetActive(true);
    link->GetTransform().SetLocalScale(glm::vec3(1.0f));
    link->GetTransform().SetLocalPosition({0.0f, 0.0f, -segmentLength});
    link = &link->Child(0);
  }
}

void Rope::Create() {
  Clear();
  std::vector<engine::SceneObject*> chain;
  for (engine::SceneObject* link = ropeStart.Get(); link;
       link = link->ChildCount() > 0 ? &link->Child(0) : nullptr)
    chain.push_back(link);
  // One link beyond the segments is needed to be switched off below, so 5 links hold at most 4
  // segments.
  if (segmentsCount < 1 || chain.size() <= static_cast<std::size_t>(segmentsCount)) {
    engine::LogWarning("rope '{}': a chain of {} links cannot hold {} segments", Name(),
                       chain.size(), segmentsCount);
    return;
  }
  if (!(mass > 0.0f)) {
    engine::LogWarning("rope '{}': mass {} refused; using {}", Name(), mass, kDefaultMass);
    mass = kDefaultMass;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(segmentsCount); ++i) {
    engine::SceneObject& link = *chain[i];
    auto& body = link.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    if (i == 0) {
      // The first link is not moved by forces, and the others hang from it.
      body.SetIsKinematic(true);
      continue;
    }
    auto& hinge = link.AddComponent<engine::HingeJoint>();
    // The loop runs from the start, so the link before already has its body.
    hinge.SetConnectedBody(chain[i - 1]->GetComponent<engine::Rigidbody>());
    hinge.SetAutoConfigureConnectedAnchor(false);
    // The same point as the link's local position set below, so the hinge starts without a gap to
    // close.
    hinge.SetConnectedAnchor({0.0f, 0.0f, -segmentLength});
    hinge.SetAxis({1.0f, 0.0f, 0.0f});
    hinge.SetUseLimits(true);
    hinge.SetLimits({-kLimitDegrees, kLimitDegrees});
    engine::JointSpring spring = hinge.Spring();
    spring.spring = springForce;
    hinge.SetSpring(spring);
    hinge.SetUseSpring(true);
    link.GetTransform().SetLocalPosition({0.0f, 0.0f, -segmentLength});
  }
  engine::SceneObject& after = *chain[static_cast<std::size_t>(segmentsCount)];
  // The links further on are its descendants and go inactive with it.
  after.SetActive(false);
  after.GetTransform().SetLocalScale(glm::vec3(0.0f));
  after.GetTransform().SetLocalPosition(glm::vec3(0.0f));
}
