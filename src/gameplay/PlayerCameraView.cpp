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
  own->SetEnabled(static_cast<bool>(anchor));
}
