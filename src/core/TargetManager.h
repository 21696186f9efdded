#pragma once
// The point of interest (the user's player or the camera) that distance-based generation measures
// from and that camera rigs follow.

#include "core/SceneSingleton.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace Hypercasual::Core {

class TargetManager : public SceneSingleton<TargetManager> {
 public:
  // Valid within the call; nullptr when unset or gone.
  engine::Transform* Target() const {
    engine::SceneObject* object = target.Get();
    return object ? &object->GetTransform() : nullptr;
  }
  void SetTarget(engine::Transform* transform) {
    target = transform ? engine::Ref<engine::SceneObject>(transform->Object())
                       : engine::Ref<engine::SceneObject>();
  }

 private:
  engine::Ref<engine::SceneObject> target;
};

}  // namespace Hypercasual::Core
