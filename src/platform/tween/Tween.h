#pragma once
// The game's tweens: moves, turns, scales, punches, shakes, fades and value tweens, advanced in
// the per-frame step on game time (or real time, SetRealTime) of the current scene.
//
//   engine::Tween::Move(transform, to, 0.4f).SetEase(engine::Ease::OutBack).OnComplete(done);
//
// Start values are read when a tween starts (after its delay), so a delayed tween starts from
// wherever its target is by then. A tween on a transform or a fadable is tied to that object or
// component and stops, without its callbacks, once the target is destroyed. The default ease is
// OutQuad; punches and shakes default to Linear, their own shape carries the motion.
// With no current scene nothing runs and the handle is empty (with a log line).

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/Fadable.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class SceneEntity;
class Transform;

enum class RotateMode {
  Shortest,   // the short way round to the end orientation
  Beyond360,  // through the Euler angles as given: 0 to 720 on y is two whole turns
};

namespace Tween {

TweenHandle Move(Transform& transform, const glm::vec3& to, float seconds);
TweenHandle MoveLocal(Transform& transform, const glm::vec3& to, float seconds);
// To Euler degrees (z, then x, then y, as Transform reads them).
TweenHandle Rotate(Transform& transform, const glm::vec3& toDegrees, float seconds,
                   RotateMode mode = RotateMode::Shortest);
TweenHandle RotateLocal(Transform& transform, const glm::vec3& toDegrees, float seconds,
                        RotateMode mode = RotateMode::Shortest);
TweenHandle RotateLocal(Transform& transform, const glm::quat& to, float seconds);
TweenHandle Scale(Transform& transform, const glm::vec3& to, float seconds);
TweenHandle Scale(Transform& transform, float to, float seconds);

// Punches swing out by `punch` and back, `vibrato` half-swings a second, dying away to end exactly
// where they began; elasticity 0..1 is how far each swing goes back past the start.
TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float seconds,
                          int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float seconds,
                          int vibrato = 10, float elasticity = 1.0f);
TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float seconds,
                       int vibrato = 10, float elasticity = 1.0f);
// Shakes the local rotation by up to `strengthDegrees` on each axis, `vibrato` shakes a second;
// randomness (0..180 degrees) is how far each shake's direction strays from straight back.
// With fadeOut the shakes die away; either way it ends at the start rotation.
TweenHandle ShakeRotation(Transform& transform, float seconds, const glm::vec3& strengthDegrees,
                          int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// The alpha of an image, label or anything else that is a Fadable component.
TweenHandle Fade(Fadable& target, float to, float seconds);

// The setter is called every frame the tween runs, the last time with `to`. Tie it to its owner
// with SetTarget when the setter reaches into a scene object.
TweenHandle Value(float from, float to, float seconds, std::function<void(float)> setter);
TweenHandle Value(int from, int to, float seconds, std::function<void(int)> setter);
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
               float seconds);
// Nothing but a wait: its completion callbacks run after the seconds.
TweenHandle DelayedCall(float seconds, std::function<void()> callback);

// The running tweens tied to an object or component (a transform's are its object's).
std::vector<TweenHandle> TweensOf(const SceneEntity& target);
std::vector<TweenHandle> TweensOf(const Transform& transform);
bool IsTweening(const SceneEntity& target);
// Stop the target's tweens where they are (or at their end); the count stopped.
int Kill(const SceneEntity& target, bool complete = false);
int Kill(const Transform& transform, bool complete = false);
// Jump the target's tweens to their end, with or without their callbacks; the count completed.
int Complete(const SceneEntity& target, bool withCallbacks = true);
int Complete(const Transform& transform, bool withCallbacks = true);
void KillAll();
std::size_t ActiveCount();

}  // namespace Tween
}  // namespace engine
