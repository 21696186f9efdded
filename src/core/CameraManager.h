#pragma once
// The camera that maps world positions onto the screen (text pop-ups, effects).

#include "core/SceneSingleton.h"
#include "platform/scene/Ref.h"

namespace engine {
class Camera;
}

namespace Hypercasual::Core {

class CameraManager : public SceneSingleton<CameraManager> {
 public:
  engine::Ref<engine::Camera> ActiveCamera() const { return activeCamera; }
  void SetActiveCamera(engine::Ref<engine::Camera> camera) { activeCamera = camera; }

 private:
  engine::Ref<engine::Camera> activeCamera;
};

}  // namespace Hypercasual::Core
