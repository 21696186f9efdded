#pragma once
// Drives the camera on its object from the scene's camera views (see CameraView): late every
// frame it updates every enabled view, picks the live one and puts the camera there. When the
// live view changes, the camera blends from where it is to the new view over the blend duration
// (eased), so the picture never jumps; a change during a blend starts from the blended
// placement. The first view the rig ever shows is cut to at once. Runs on real time, so a frozen
// game's camera still settles. Camera shake stays a view offset on the camera (CameraImpulseSource)
// on top of whatever view is live.

#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class Camera;
class CameraView;

class CameraRig : public Component {
 public:
  static constexpr float kDefaultBlendSeconds = 0.7f;

  float BlendDuration() const { return blendDuration_; }
  // Seconds, zero or more (0 cuts); anything else is refused with a log line.
  void SetBlendDuration(float seconds);
  Ease BlendEase() const { return blendEase_; }
  void SetBlendEase(Ease ease) { blendEase_ = ease; }

  // The view the camera shows (or blends to); nullptr for none. Valid within the call.
  CameraView* LiveView() const { return live_.Get(); }
  bool Blending() const { return blending_; }
  // The camera goes to the live view at once at its next update, ending a blend and cutting to
  // a view that has just become live (a new level's opening shot).
  void Cut() { cut_ = true; }

  // Every enabled view on an active object, in no particular order; valid within the call.
  static std::vector<CameraView*> Views(Scene& scene);
  // The highest priority, ties to the latest enabled; nullptr when there is none.
  static CameraView* PickLive(const std::vector<CameraView*>& views);

  void OnLateUpdate() override;

 private:
  struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
  };
  Placement Current() const;
  Placement Of(const CameraView& view) const;
  void Apply(const Placement& placement);

  float blendDuration_ = kDefaultBlendSeconds;
  Ease blendEase_ = Ease::InOutSine;
  Ref<CameraView> live_;
  Placement blendFrom_;
  float blendTime_ = 0;
  bool blending_ = false;
  bool shownAny_ = false;
  bool cut_ = false;
  // The camera's own near clip plane, for views that do not set one.
  std::optional<float> ownNearClip_;
};

}  // namespace engine
