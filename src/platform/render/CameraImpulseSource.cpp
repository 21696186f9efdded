/*
 * Keeps a list of running impulses, sums them on each late update into one position and one
 * rotation offset, and hands these to the live camera. GenerateImpulse only queues, so a new
 * impulse first shows at the next OnLateUpdate. Signal and strength are copied into the impulse
 * when it is emitted, but the duration is read from the source each frame, so changing it also
 * stretches or cuts short the impulses already running.
 */
#include "platform/render/CameraImpulseSource.h"

#include <cmath>
#include <numbers>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"

namespace engine {
namespace {

// Phases spread by the golden angle: every impulse differs, and no draw is taken from the shared
// random generator that levels are built from.
glm::vec3 PhaseOf(int index) {
  constexpr float kGolden = 2.39996323f;
  // The axes start about a third of a turn apart (2.1 radians), so they do not swing in step.
  const float base = kGolden * static_cast<float>(index);
  return {base, base + 2.1f, base + 4.2f};
}

}  // namespace

void CameraImpulseSource::SetStrength(float strength) {
  if (!std::isfinite(strength) || strength < 0) {
    LogWarning("camera shake '{}': strength {} refused", Name(), strength);
    return;
  }
  strength_ = strength;
}

void CameraImpulseSource::SetDuration(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) {
    LogWarning("camera shake '{}': duration {} s refused", Name(), seconds);
    return;
  }
  duration_ = seconds;
}

void CameraImpulseSource::GenerateImpulse() {
  GenerateImpulse(strength_);
}

void CameraImpulseSource::GenerateImpulse(float strength) {
  if (!std::isfinite(strength) || strength < 0) {
    LogWarning("camera shake '{}': impulse of strength {} ignored", Name(), strength);
    return;
  }
  // The count is read before it is raised, so the first impulse has a base phase of 0.
  impulses_.push_back({signal_, strength, 0.0f, PhaseOf(impulseCount_)});
  ++impulseCount_;
}

std::vector<ShakeSignal> CameraImpulseSource::ActiveSignals() const {
  std::vector<ShakeSignal> signals;
  for (const Impulse& impulse : impulses_)
    signals.push_back(impulse.signal);
  return signals;
}

Camera* CameraImpulseSource::LiveCamera() const {
  // A provider's nullptr stands: there is no fall back to the scene's first camera.
  if (provider_) return provider_();
  return GetScene().FindFirst<Camera>();
}

void CameraImpulseSource::OnLateUpdate() {
  const float dt = GetScene().GetClock().RealDeltaTime();
  glm::vec3 position(0.0f);
  glm::vec3 rotation(0.0f);
  for (Impulse& impulse : impulses_) {
    impulse.age += dt;
    const float left = 1.0f - impulse.age / duration_;
    // A finished impulse adds nothing, and is erased only after the loop so that the iteration
    // stays valid.
    if (left <= 0) continue;
    // Squaring makes the shake fade fast at first and end smoothly: 0.2 s into a 0.4 s duration,
    // left is 0.5 and the envelope a quarter of the strength.
    const float envelope = impulse.strength * left * left;
    const float angle = 2.0f * std::numbers::pi_v<float> * impulse.signal.frequency * impulse.age;
    const glm::vec3 wave(std::sin(angle + impulse.phase.x), std::sin(angle + impulse.phase.y),
                         std::sin(angle + impulse.phase.z));
    position += impulse.signal.position * wave * envelope;
    rotation += impulse.signal.rotation * wave * envelope;
  }
  std::erase_if(impulses_, [&](const Impulse& i) { return i.age >= duration_; });

  // No impulse left: exactly zero, so the camera is back at rest to the last bit; and a
  // camera we are not shaking is left alone for other sources.
  if (impulses_.empty()) {
    Settle();
    return;
  }
  Camera* live = LiveCamera();
  // The camera left behind would otherwise keep its last offset, as nothing here writes to it
  // again.
  if (Camera* previous = shaken_.Get(); previous && previous != live)
    previous->SetShakeOffset(glm::vec3(0.0f), glm::vec3(0.0f));
  shaken_ = live;
  if (live) live->SetShakeOffset(position, rotation);
}

void CameraImpulseSource::OnDisable() {
  // Dropped rather than paused, so enabling the source again does not resume old shakes.
  impulses_.clear();
  Settle();
}

void CameraImpulseSource::Settle() {
  if (Camera* camera = shaken_.Get()) camera->SetShakeOffset(glm::vec3(0.0f), glm::vec3(0.0f));
  shaken_.Reset();
}

}  // namespace engine
