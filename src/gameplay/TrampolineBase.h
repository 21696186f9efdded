#pragma once
// A trampoline: a trigger volume that players bounce off (PlayerTrampolineTrigger does the
// bouncing). In the polish cohort anything that enters makes its ring wobble and its particles
// burst.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace engine {
class ParticleSystem;
}

class TrampolineBase : public engine::Component {
 public:
  void SetRing(engine::SceneObject* value) { ring = value; }
  engine::SceneObject* Ring() const { return ring.Get(); }

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::SceneObject> ring;
  engine::Ref<engine::ParticleSystem> particleSystem;
};
