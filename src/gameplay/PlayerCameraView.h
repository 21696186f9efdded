#pragma once
// The game's camera view of the race: while a level's camera anchor (PlayerCameraFollow) follows
// the user's player, the camera view on this object follows the anchor and looks down the track
// past it; otherwise the view is off, so the rig shows whatever view is next.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class CameraView;
}
class PlayerCameraFollow;

class PlayerCameraView : public engine::Component {
 public:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Ref<engine::CameraView> view;
  engine::Ref<PlayerCameraFollow> anchor;
};
