/*
 * Trigger events keep a list of the balls in the volume, and the fixed step walks that list to
 * push them. Cleanliness is judged at each step and not on entry, so a ball that touches something
 * while inside stays listed but gets no more pull.
 */
#include "race/PerfectHelper.h"

#include <algorithm>

#include "gameplay/Ball.h"
#include "gameplay/Switches.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

void PerfectHelper::OnCreate() {
  if (SwitchOn(&ABSettings::Perfect)) return;
  // Out of the physics at once, not only at the end of the frame.
  Object().SetActive(false);
  GetScene().Destroy(Object());
}

void PerfectHelper::OnTriggerEnter(engine::Collider& other) {
  Ball* ball = other.Object().GetComponent<Ball>();
  if (!ball) return;
  const bool known = std::any_of(inside.begin(), inside.end(),
                                 [ball](const engine::Ref<Ball>& in) { return in.Get() == ball; });
  if (!known) inside.emplace_back(ball);
}

void PerfectHelper::OnTriggerExit(engine::Collider& other) {
  const Ball* ball = other.Object().GetComponent<Ball>();
  // Entries whose ball no longer exists are dropped here too.
  std::erase_if(inside, [ball](const engine::Ref<Ball>& in) {
    return in.Get() == nullptr || in.Get() == ball;
  });
}

void PerfectHelper::OnFixedStep() {
  const glm::vec3 centre = GetTransform().Position();
  for (const engine::Ref<Ball>& ref : inside) {
    const Ball* ball = ref.Get();
    engine::Rigidbody* body = ball ? ball->Rigidbody() : nullptr;
    if (!body || ball->HitCount() != 0) continue;
    const glm::vec3 offset = centre - ball->GetTransform().Position();
    const float distance = glm::length(offset);
    // Dividing by the distance leaves a pure direction, so the pull is equally strong near and
    // far: an offset of (0, 3, 4) with force 6 gives (0, 3.6, 4.8). At the centre there is no
    // direction, and the division would be by zero.
    if (distance > 1e-6f) body->AddForce(offset / distance * force);
  }
}
