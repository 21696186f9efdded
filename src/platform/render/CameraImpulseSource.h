#pragma once
// Emits camera-shake impulses and shakes the live camera with them: each impulse swings by the
// signal's shape times its strength and dies away over the duration; impulses add up. The shake
// is a view offset on the camera (Camera::SetShakeOffset), applied late every frame on real time
// (a frozen game still settles), and exactly zero once the last impulse is over, so the camera
// always comes back to its rest placement, which the shake never touches.
//
// Which camera is live is asked every frame (SetCameraProvider); a camera left behind is put
// back at rest. Without a provider the scene's first camera is shaken.

#include <functional>
#include <vector>

#include "platform/render/ShakeSignal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class Camera;

class CameraImpulseSource : public Component {
 public:
  // The camera to shake, valid within the call; nullptr for none.
  using CameraProvider = std::function<Camera*()>;

  const ShakeSignal& Signal() const { return signal_; }
  // Shapes the impulses emitted from now on.
  void SetSignal(const ShakeSignal& signal) { signal_ = signal; }
  float Strength() const { return strength_; }
  // Seconds; a value that is not a positive number is refused with a log line (likewise a
  // negative or non-numeric strength).
  float Duration() const { return duration_; }
  void SetStrength(float strength);
  void SetDuration(float seconds);
  void SetCameraProvider(CameraProvider provider) { provider_ = std::move(provider); }

  // One impulse at the source's strength, or at a strength of its own.
  void GenerateImpulse();
  void GenerateImpulse(float strength);

  // Impulses emitted since the source was made, and those still shaking.
  int ImpulseCount() const { return impulseCount_; }
  std::size_t ActiveImpulseCount() const { return impulses_.size(); }
  // The signal each running impulse was emitted with, oldest first.
  std::vector<ShakeSignal> ActiveSignals() const;

  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  struct Impulse {
    ShakeSignal signal;
    float strength;
    float age;
    glm::vec3 phase;  // radians per axis
  };
  Camera* LiveCamera() const;
  void Settle();

  ShakeSignal signal_;
  float strength_ = 1.0f;
  float duration_ = 0.4f;
  CameraProvider provider_;
  std::vector<Impulse> impulses_;
  Ref<Camera> shaken_;  // the camera carrying our offset
  int impulseCount_ = 0;
};

}  // namespace engine
