/*
 * Follows the scene's camera views with the one camera on this object. OnLateUpdate collects the
 * enabled views, lets them update, picks one and either applies its placement or mixes it with the
 * one saved when the live view changed. Views register in a CameraViewRegistry shared through the
 * scene.
 */
#include "platform/camera/CameraRig.h"

#include <cmath>

#include "platform/camera/CameraView.h"
#include "platform/camera/CameraViewRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace engine {

void CameraRig::SetBlendDuration(float seconds) {
  // NaN passes a plain "< 0" test, so it is caught by isfinite.
  if (!std::isfinite(seconds) || seconds < 0) {
    LogWarning("camera rig '{}': blend of {} s refused", Name(), seconds);
    return;
  }
  blendDuration_ = seconds;
}

std::vector<CameraView*> CameraRig::Views(Scene& scene) {
  auto& registry = scene.SingletonState<CameraViewRegistry>();
  // Drops the references whose view no longer exists; disabled views stay registered and are
  // skipped below.
  std::erase_if(registry.views, [](const Ref<CameraView>& view) { return !view; });
  std::vector<CameraView*> views;
  for (const Ref<CameraView>& view : registry.views) {
    if (CameraView* live = view.Get(); live && live->IsActiveAndEnabled()) views.push_back(live);
  }
  return views;
}

CameraView* CameraRig::PickLive(const std::vector<CameraView*>& views) {
  CameraView* best = nullptr;
  for (CameraView* view : views) {
    if (!best || view->Priority() > best->Priority() ||
        (view->Priority() == best->Priority() &&
         view->ActivationStamp() > best->ActivationStamp())) {
      best = view;
    }
  }
  return best;
}

CameraRig::Placement CameraRig::Current() const {
  const Camera* camera = GetComponent<Camera>();
  return {GetTransform().Position(), GetTransform().Rotation(),
          camera ? camera->FieldOfView() : Placement{}.fieldOfView,
          camera ? camera->NearClipPlane() : Placement{}.nearClip};
}

CameraRig::Placement CameraRig::Of(const CameraView& view) const {
  const Camera* camera = GetComponent<Camera>();
  const float own = camera ? camera->FieldOfView() : Placement{}.fieldOfView;
  // Zero or less means the view leaves the value open. The near plane then comes from
  // ownNearClip_, since Apply may have overwritten the camera's.
  return {view.Position(), view.Rotation(), view.FieldOfView() > 0 ? view.FieldOfView() : own,
          view.NearClip() > 0 ? view.NearClip() : ownNearClip_.value_or(Placement{}.nearClip)};
}

void CameraRig::Apply(const Placement& placement) {
  GetTransform().SetPositionAndRotation(placement.position, placement.rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->SetFieldOfView(placement.fieldOfView);
    // A near plane at or beyond the far one is not applied.
    if (placement.nearClip != camera->NearClipPlane() &&
        placement.nearClip < camera->FarClipPlane())
      camera->SetClipPlanes(placement.nearClip, camera->FarClipPlane());
  }
}

void CameraRig::OnLateUpdate() {
  // Taken before the first Apply, while the camera still has its own near plane.
  if (!ownNearClip_) {
    if (const Camera* camera = GetComponent<Camera>()) ownNearClip_ = camera->NearClipPlane();
  }
  const float seconds = GetScene().GetClock().RealDeltaTime();
  const std::vector<CameraView*> views = Views(GetScene());
  // Views that are not live update as well, so one that takes over is already in place.
  for (CameraView* view : views)
    view->UpdatePlacement(seconds);
  CameraView* live = PickLive(views);
  if (!live) {
    // Nothing to show: the camera stays where it is, and the next view is blended to.
    if (live_) live_.Reset();
    return;
  }

  if (live != live_.Get()) {
    // shownAny_ outlives the reset above, so a view that returns after a gap is blended to, not
    // cut to.
    const bool first = !live_ && !shownAny_;
    live_ = live;
    // Read from the camera itself, so a blend that is interrupted continues from where the picture
    // is.
    blendFrom_ = Current();
    blendTime_ = 0;
    blending_ = !first && !cut_ && blendDuration_ > 0;
  } else if (blending_) {
    blendTime_ += seconds;
  }
  shownAny_ = true;
  if (cut_) blending_ = false;
  cut_ = false;

  // Read anew each frame, so a blend ends on a moving view without a jump.
  const Placement to = Of(*live);
  if (!blending_ || blendTime_ >= blendDuration_) {
    blending_ = false;
    Apply(to);
    return;
  }
  // With a blend of 0.7 s, 0.35 s in gives 0.5 before easing.
  const float t = EaseValue(blendEase_, blendTime_ / blendDuration_);
  Apply({glm::mix(blendFrom_.position, to.position, t),
         glm::slerp(blendFrom_.rotation, to.rotation, t),
         blendFrom_.fieldOfView + (to.fieldOfView - blendFrom_.fieldOfView) * t,
         blendFrom_.nearClip + (to.nearClip - blendFrom_.nearClip) * t});
}

}  // namespace engine
