/*
 * Builds a tween as two closures around one start value: capture stores that value when the tween
 * begins, and apply writes the value for an eased progress. The builders hand the pair to Start,
 * which sets the duration and target and gives the instance to the current scene's manager. From
 * then on the manager runs the closures frame by frame, and the caller holds just a weak handle.
 * The transform and fade closures resolve a Ref on each call and return false once it is empty,
 * which ends the tween. Lookups and stops go to the same manager by entity id.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenInstance.h"
#include "platform/tween/TweenManager.h"

namespace engine::Tween {
namespace {

// Puts the manager's runner in place if need be, so this is for callers about to add a tween. Null
// when no scene is current, which callers must check.
TweenManager* Manager() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  return &TweenManager::Of(*scene);
}

// For questions: the manager without creating its runner.
TweenManager* Existing() {
  Scene* scene = Scene::Current();
  if (!scene) return nullptr;
  return &scene->SingletonState<TweenManager>();
}

// Turns negative, infinite and NaN durations into 0, which the manager completes on the first
// advance. A NaN would fail both its zero test and its end test, so the tween would not end by
// itself.
float CheckedSeconds(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  LogWarning("tween: a duration of {} seconds was taken as 0", seconds);
  return 0.0f;
}

TweenHandle Start(std::shared_ptr<TweenInstance> tween, float seconds, EntityId target) {
  TweenManager* manager = Manager();
  if (!manager) {
    LogWarning("tween: no scene is running, the tween was dropped");
    return {};
  }
  tween->duration = CheckedSeconds(seconds);
  tween->target = target;
  // Nothing is captured or applied yet. The first advance comes in a later frame, which leaves the
  // caller time to chain SetEase, SetDelay or SetTarget on the handle.
  return manager->Add(std::move(tween));
}

template <class T>
T Lerp(const T& from, const T& to, float t) {
  if (t == 1.0f) return to;  // land exactly, whatever rounding would do
  // t is not clamped, so an overshooting ease goes past the end: from 0 to 10 at t = 1.1 gives 11.
  return from + (to - from) * t;
}

// A transform tween: reads the start with `get`, writes with `set(transform, start, eased)`.
template <class V, class Get, class Set>
TweenHandle TransformTween(Transform& transform, float seconds, Get get, Set set,
                           Ease ease = Ease::OutQuad) {
  // The closures outlive this call and perhaps the object, so they hold a Ref instead of the
  // Transform reference.
  const Ref<SceneObject> object(transform.Object());
  // Shared by both closures: capture writes it and apply reads it. A value captured by copy would
  // leave apply with its own, unset start.
  auto start = std::make_shared<V>();
  auto tween = std::make_shared<TweenInstance>();
  tween->ease = ease;
  tween->capture = [object, start, get] {
    SceneObject* o = object.Get();
    if (!o) return false;
    *start = get(o->GetTransform());
    return true;
  };
  tween->apply = [object, start, set](float t) {
    SceneObject* o = object.Get();
    if (!o) return false;
    set(o->GetTransform(), *start, t);
    return true;
  };
  return Start(std::move(tween), seconds, object.Id());
}

// glm::slerp takes the shorter arc and, for nearly equal rotations, mixes linearly, so the result
// is brought back to unit length. At t = 1 the end is returned untouched.
glm::quat Slerp(const glm::quat& from, const glm::quat& to, float t) {
  if (t == 1.0f) return to;
  return glm::normalize(glm::slerp(from, to, t));
}

// A damped swing from 0 out to 1, back past 0 by up to `elasticity`, ... ending at exactly 0.
float PunchWave(float t, float halfSwings, float elasticity) {
  // The sine of a multiple of pi rounds to slightly off 0, so both ends are set outright.
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  const float swing = std::sin(std::numbers::pi_v<float> * halfSwings * t);
  const float decay = 1.0f - t;
  // Only the swings below 0 are scaled by elasticity. With 2 half-swings and elasticity 0.5, t =
  // 0.25 gives 0.75 * 1 = 0.75 and t = 0.75 gives 0.25 * -1 * 0.5 = -0.125.
  return decay * (swing < 0.0f ? swing * elasticity : swing);
}

// A whole number of half-swings makes the sine cross 0 just as the punch ends; a fraction would
// cut it off in mid-swing. Vibrato 10 over 0.25 seconds is 2.5, rounded to 3. Short punches and a
// vibrato of 0 or less still get one.
float HalfSwings(int vibrato, float seconds) {
  return std::max(1.0f, std::round(static_cast<float>(std::max(vibrato, 0)) * seconds));
}

// The offsets a shake passes through: rest, the shakes, rest again.
std::vector<glm::vec3> ShakeKeys(RandomGenerator& random, float seconds, const glm::vec3& strength,
                                 int vibrato, float randomness, bool fadeOut) {
  const int shakes =
      std::max(1, static_cast<int>(std::round(static_cast<float>(std::max(vibrato, 0)) * seconds)));
  // 0 degrees gives 0, a plain reversal each time; 90 gives 0.5, an even mix; 180 gives 1, a
  // wholly random direction.
  const float stray = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  std::vector<glm::vec3> keys;
  keys.reserve(static_cast<std::size_t>(shakes) + 2);
  keys.emplace_back(0.0f);
  glm::vec3 direction(0.0f);
  for (int i = 0; i < shakes; ++i) {
    // One draw a statement: the order of a call's arguments is the compiler's choice, and
    // the same seed must shake the same way in every build.
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    const glm::vec3 randomDirection(x, y, z);
    glm::vec3 next = i == 0 ? randomDirection : glm::mix(-direction, randomDirection, stray);
    // A vector this short has no usable direction, and normalizing a zero vector gives NaN. The
    // first shake then falls back to the x axis and later ones to a straight reversal.
    if (glm::length(next) < 1e-4f) next = i == 0 ? glm::vec3(1, 0, 0) : -direction;
    direction = glm::normalize(next);
    // With 4 shakes the factors are 1, 0.75, 0.5 and 0.25, so the last shake is still visible
    // before the closing rest key.
    const float fade = fadeOut ? static_cast<float>(shakes - i) / static_cast<float>(shakes) : 1.0f;
    // The direction has unit length, so no axis goes beyond its own strength.
    keys.push_back(strength * direction * fade);
  }
  keys.emplace_back(0.0f);
  return keys;
}

// Expects at least one key; ShakeKeys returns three or more. The time is split evenly between
// neighbouring keys: with 4 keys, t = 0.5 is position 1.5, halfway from key 1 to key 2.
glm::vec3 SampleKeys(const std::vector<glm::vec3>& keys, float t) {
  if (t <= 0.0f || t >= 1.0f) return glm::vec3(0.0f);
  const float position = t * static_cast<float>(keys.size() - 1);
  const auto index = static_cast<std::size_t>(position);
  const float u = position - static_cast<float>(index);
  // The cosine curve is flat at both ends, so the motion slows into each key and turns there
  // without a jerk.
  const float smooth = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * u);
  // The min keeps the second key in range if rounding puts the position right on the last key.
  return glm::mix(keys[index], keys[std::min(index + 1, keys.size() - 1)], smooth);
}

}  // namespace

// Start and end must be in the same space: this one reads and writes Position, MoveLocal does both
// with LocalPosition.
TweenHandle Move(Transform& transform, const glm::vec3& to, float seconds) {
  return TransformTween<glm::vec3>(
      transform, seconds, [](const Transform& t) { return t.Position(); },
      [to](Transform& t, const glm::vec3& from, float e) { t.SetPosition(Lerp(from, to, e)); });
}

TweenHandle MoveLocal(Transform& transform, const glm::vec3& to, float seconds) {
  return TransformTween<glm::vec3>(
      transform, seconds, [](const Transform& t) { return t.LocalPosition(); },
      [to](Transform& t, const glm::vec3& from, float e) {
        t.SetLocalPosition(Lerp(from, to, e));
      });
}

TweenHandle Rotate(Transform& transform, const glm::vec3& toDegrees, float seconds,
                   RotateMode mode) {
  // Interpolates the angles themselves, because a quaternion cannot count turns: 720 degrees on y
  // is the same orientation as 0, so the branch below would not turn at all from there.
  if (mode == RotateMode::Beyond360) {
    return TransformTween<glm::vec3>(
        transform, seconds, [](const Transform& t) { return t.EulerAngles(); },
        [toDegrees](Transform& t, const glm::vec3& from, float e) {
          t.SetEulerAngles(Lerp(from, toDegrees, e));
        });
  }
  const glm::quat to = QuatFromEuler(toDegrees);
  return TransformTween<glm::quat>(
      transform, seconds, [](const Transform& t) { return t.Rotation(); },
      [to](Transform& t, const glm::quat& from, float e) { t.SetRotation(Slerp(from, to, e)); });
}

TweenHandle RotateLocal(Transform& transform, const glm::vec3& toDegrees, float seconds,
                        RotateMode mode) {
  if (mode == RotateMode::Beyond360) {
    return TransformTween<glm::vec3>(
        transform, seconds, [](const Transform& t) { return t.LocalEulerAngles(); },
        [toDegrees](Transform& t, const glm::vec3& from, float e) {
          t.SetLocalEulerAngles(Lerp(from, toDegrees, e));
        });
  }
  return RotateLocal(transform, QuatFromEuler(toDegrees), seconds);
}

TweenHandle RotateLocal(Transform& transform, const glm::quat& to, float seconds) {
  return TransformTween<glm::quat>(
      transform, seconds, [](const Transform& t) { return t.LocalRotation(); },
      [to](Transform& t, const glm::quat& from, float e) {
        t.SetLocalRotation(Slerp(from, to, e));
      });
}

TweenHandle Scale(Transform& transform, const glm::vec3& to, float seconds) {
  return TransformTween<glm::vec3>(
      transform, seconds, [](const Transform& t) { return t.LocalScale(); },
      [to](Transform& t, const glm::vec3& from, float e) { t.SetLocalScale(Lerp(from, to, e)); });
}

TweenHandle Scale(Transform& transform, float to, float seconds) {
  return Scale(transform, glm::vec3(to), seconds);
}

TweenHandle PunchPosition(Transform& transform, const glm::vec3& punch, float seconds, int vibrato,
                          float elasticity) {
  const float swings = HalfSwings(vibrato, seconds);
  const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
  return TransformTween<glm::vec3>(
      transform, seconds, [](const Transform& t) { return t.LocalPosition(); },
      [=](Transform& t, const glm::vec3& from, float e) {
        // Each frame is worked out from the captured start, not from the current position, so the
        // offsets do not pile up.
        t.SetLocalPosition(e == 1.0f ? from : from + punch * PunchWave(e, swings, elastic));
      },
      Ease::Linear);
}

TweenHandle PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float seconds,
                          int vibrato, float elasticity) {
  const float swings = HalfSwings(vibrato, seconds);
  const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
  return TransformTween<glm::quat>(
      transform, seconds, [](const Transform& t) { return t.LocalRotation(); },
      [=](Transform& t, const glm::quat& from, float e) {
        // The offset is multiplied on the right, so the punch turns about the object's own axes as
        // they stood at the start. The start itself is written back at the end, free of rounding.
        t.SetLocalRotation(
            e == 1.0f ? from : from * QuatFromEuler(punchDegrees * PunchWave(e, swings, elastic)));
      },
      Ease::Linear);
}

TweenHandle PunchScale(Transform& transform, const glm::vec3& punch, float seconds, int vibrato,
                       float elasticity) {
  const float swings = HalfSwings(vibrato, seconds);
  const float elastic = std::clamp(elasticity, 0.0f, 1.0f);
  return TransformTween<glm::vec3>(
      transform, seconds, [](const Transform& t) { return t.LocalScale(); },
      [=](Transform& t, const glm::vec3& from, float e) {
        // The punch is added, not multiplied: 0.2 on a scale of 2 stays below 2.2.
        t.SetLocalScale(e == 1.0f ? from : from + punch * PunchWave(e, swings, elastic));
      },
      Ease::Linear);
}

TweenHandle ShakeRotation(Transform& transform, float seconds, const glm::vec3& strengthDegrees,
                          int vibrato, float randomness, bool fadeOut) {
  TweenManager* manager = Manager();
  // The random generator lives in the manager, so without a scene there are no keys to draw. Start
  // then logs and drops the blank instance before its unset closures could be called.
  if (!manager) return Start(std::make_shared<TweenInstance>(), seconds, {});
  // The keys are drawn now, not when the shake starts, so the random sequence follows the order of
  // the calls whatever the delays. The duration is checked first because the shake count is
  // converted to an int, which a NaN or infinity would make undefined.
  const auto keys = std::make_shared<const std::vector<glm::vec3>>(
      ShakeKeys(manager->ShakeRandom(), CheckedSeconds(seconds), strengthDegrees, vibrato,
                randomness, fadeOut));
  return TransformTween<glm::quat>(
      transform, seconds, [](const Transform& t) { return t.LocalRotation(); },
      [keys](Transform& t, const glm::quat& from, float e) {
        t.SetLocalRotation(e == 1.0f ? from : from * QuatFromEuler(SampleKeys(*keys, e)));
      },
      Ease::Linear);
}

TweenHandle Fade(Fadable& target, float to, float seconds) {
  // Fadable has no entity identity of its own, so the component behind it is needed for a Ref and
  // a target id.
  auto* component = dynamic_cast<Component*>(&target);
  if (!component) {
    LogWarning("tween: a fade needs a fadable component; nothing was faded");
    return {};
  }
  const Ref<Component> ref(component);
  auto start = std::make_shared<float>(0.0f);
  auto tween = std::make_shared<TweenInstance>();
  tween->capture = [ref, start] {
    // Cast back on each call, since the Ref knows only the Component; a null pointer stays null
    // through the cast.
    auto* fadable = dynamic_cast<Fadable*>(ref.Get());
    if (!fadable) return false;
    *start = fadable->Alpha();
    return true;
  };
  tween->apply = [ref, start, to](float t) {
    auto* fadable = dynamic_cast<Fadable*>(ref.Get());
    if (!fadable) return false;
    fadable->SetAlpha(Lerp(*start, to, t));
    return true;
  };
  return Start(std::move(tween), seconds, ref.Id());
}

TweenHandle Value(float from, float to, float seconds, std::function<void(float)> setter) {
  auto tween = std::make_shared<TweenInstance>();
  // The start is given by the caller, so there is nothing to read and no target that could be
  // gone.
  tween->capture = [] { return true; };
  tween->apply = [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(Lerp(from, to, t));
    return true;
  };
  return Start(std::move(tween), seconds, {});
}

TweenHandle Value(int from, int to, float seconds, std::function<void(int)> setter) {
  auto tween = std::make_shared<TweenInstance>();
  tween->capture = [] { return true; };
  tween->apply = [from, to, setter = std::move(setter)](float t) {
    // Doubles hold every int exactly, where floats stop at 2^24, and converting before the
    // subtraction avoids int overflow between far ends.
    const double value = from + (static_cast<double>(to) - from) * static_cast<double>(t);
    // Rounds to nearest instead of truncating: 0 to 3 at t = 0.5 is 1.5, passed on as 2.
    if (setter) setter(t == 1.0f ? to : static_cast<int>(std::lround(value)));
    return true;
  };
  return Start(std::move(tween), seconds, {});
}

TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
               float seconds) {
  auto start = std::make_shared<float>(0.0f);
  auto tween = std::make_shared<TweenInstance>();
  // The getter runs once, when the delay is over, unlike the start of Value, which is fixed at the
  // call. Without a getter the start is 0.
  tween->capture = [start, getter = std::move(getter)] {
    *start = getter ? getter() : 0.0f;
    return true;
  };
  tween->apply = [start, to, setter = std::move(setter)](float t) {
    if (setter) setter(Lerp(*start, to, t));
    return true;
  };
  return Start(std::move(tween), seconds, {});
}

// The wait is the duration of a tween that writes nothing, so a SetDelay adds to it. Even with 0
// seconds the callback runs on a later frame, not inside this call; with no scene it is dropped
// along with the tween.
TweenHandle DelayedCall(float seconds, std::function<void()> callback) {
  auto tween = std::make_shared<TweenInstance>();
  tween->capture = [] { return true; };
  tween->apply = [](float) { return true; };
  return Start(std::move(tween), seconds, {}).OnComplete(std::move(callback));
}

// Asking does not set up a runner, and having no current scene reads as no tweens.
std::vector<TweenHandle> TweensOf(const SceneEntity& target) {
  TweenManager* manager = Existing();
  return manager ? manager->TweensOf(target.Id()) : std::vector<TweenHandle>{};
}

std::vector<TweenHandle> TweensOf(const Transform& transform) {
  return TweensOf(transform.Object());
}

bool IsTweening(const SceneEntity& target) {
  return !TweensOf(target).empty();
}

int Kill(const SceneEntity& target, bool complete) {
  TweenManager* manager = Existing();
  return manager ? manager->Kill(target.Id(), complete) : 0;
}

int Kill(const Transform& transform, bool complete) {
  return Kill(transform.Object(), complete);
}

int Complete(const SceneEntity& target, bool withCallbacks) {
  TweenManager* manager = Existing();
  return manager ? manager->Complete(target.Id(), withCallbacks) : 0;
}

int Complete(const Transform& transform, bool withCallbacks) {
  return Complete(transform.Object(), withCallbacks);
}

void KillAll() {
  if (TweenManager* manager = Existing()) manager->KillAll();
}

std::size_t ActiveCount() {
  TweenManager* manager = Existing();
  return manager ? manager->ActiveCount() : 0;
}

}  // namespace engine::Tween
