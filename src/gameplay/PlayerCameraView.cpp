#include "gameplay/PlayerCameraView.h"

#include "gameplay/PlayerCameraFollow.h"
#include "platform/camera/CameraView.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

void PlayerCameraView::OnCreate() {
  view = GetComponent<engine::CameraView>();
  if (!view) engine::LogWarning("{}: no camera view to point at the player", Object().Name());
  if (engine::CameraView* own = view.Get()) own->SetEnabled(false);
}

void PlayerCameraView::OnUpdate() {
  engine::CameraView* own = view.Get();
  if (!own) return;
  if (!anchor) {
    // Searched only while no level is there to follow (between levels).
    anchor = GetScene().FindFirst<PlayerCameraFollow>();
    if (PlayerCameraFollow* found = anchor.Get()) {
      own->SetFollow(&found->GetTransform());
      own->SetLookAt(&found->GetTransform());
    }
  }
  // Only once the anchor has found the player, so the view does not start from the level's origin.
  const PlayerCameraFollow* found = anchor.Get();
  own->SetEnabled(found && found->Target());
}
