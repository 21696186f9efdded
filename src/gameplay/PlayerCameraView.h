#pragma once
// The game's camera view of the race: while the camera anchor (PlayerCameraFollow) of the level
// being played follows the user's player, the camera view on this object follows the anchor
// from behind and above, centred over the level's lanes, at a steady downward pitch, so that a
// bounce or a long jump moves the camera but never tilts the horizon. When the nearest rival
// falls behind the user the view pulls back (eased) until it is in the picture again. Otherwise
// the view is off, so the rig shows whatever view is next.
//
// A new level opens on its players: once its anchor has found the user, the view lands on it
// at once, the rig cuts to it and the views left over from the level before (its finish's) are
// switched off. A hoop the user has passed is not drawn while it stands between the camera and
// the user (PassedHoopHider).

#include <vector>

#include <glm/glm.hpp>

#include "gameplay/PassedHoopHider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class CameraRig;
class CameraView;
class SceneObject;
}  // namespace engine
class Level;
class PlayerCameraFollow;

class PlayerCameraView : public engine::Component {
 public:
  // Scene data: the view's place behind the anchor (metres up and back) and its pitch (degrees
  // down from level), and how far it pulls back for each metre the nearest rival is behind.
  float height = 7.0f;
  float distance = 11.0f;
  float pitch = 26.0f;
  float pullBackPerMetre = 1.0f;
  float maxPullBack = 8.0f;
  // Seconds to close about two thirds of a change of the pull-back.
  float pullBackDamping = 0.5f;
  // Metres from a player's feet to the middle of its body.
  static constexpr float kBodyMiddle = 0.75f;

  // Metres to pull back for a nearest rival `behind` metres behind the user (0 when it is not).
  float PullBackFor(float behind) const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  PlayerCameraFollow* CurrentAnchor();
  void Open(PlayerCameraFollow& found);
  void Frame(const PlayerCameraFollow& found);

  engine::Ref<engine::CameraView> view;
  engine::Ref<PlayerCameraFollow> anchor;
  engine::Ref<PlayerCameraFollow> opened;
  // The players of the anchor's level, the user's among them.
  std::vector<engine::Ref<engine::SceneObject>> players;
  float pullBack = 0;
  engine::Ref<Level> playedLevel;
  PassedHoopHider passedHoops;
  engine::ScopedConnection levelInit;
};
