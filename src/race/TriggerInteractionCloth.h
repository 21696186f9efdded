#pragma once
// Lets the net feel the balls that go through it: the newest balls inside its trigger volume are
// the cloth's colliders, newest first, as many as it has slots; a ball that leaves frees its slot.

#include <vector>

#include "platform/physics/Cloth.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class TriggerInteractionCloth : public engine::Component {
 public:
  static constexpr std::size_t kDefaultSlots = 2;

  // Scene data: the slots (their number; only each pair's first sphere is used).
  std::vector<engine::ClothSphereColliderPair> clothColliders{kDefaultSlots};

  engine::Cloth* GetCloth() const { return cloth.Get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void GiveToCloth();

  engine::Ref<engine::Cloth> cloth;
};
