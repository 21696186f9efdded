/*
 * Turns a thrown ball's first hit into a score multiplication with its feedback. A contact passes
 * through OnContactBegin to Catch, which freezes the ball, raises the score held by ScoreManager
 * and then shows the gain. The frozen state doubles as the record of the catch, so no list of
 * caught balls is kept.
 */
#include "race/WheelPart.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallContactVibration.h"
#include "gameplay/ScoreManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"
#include "race/PoleStackBall.h"

void WheelPart::SetMultiplier(int value) {
  if (value < 1 || value > kMaxMultiplier) {
    engine::LogWarning("wheel part '{}': multiplier {} refused; keeping {}", Name(), value,
                       multiplier);
    return;
  }
  multiplier = value;
}

void WheelPart::OnCreate() {
  // The user's ball vibrates on the wheel as on any finish prop.
  if (!GetComponent<BallContactVibration>()) Object().AddComponent<BallContactVibration>();
}

void WheelPart::OnContactBegin(const engine::Contact& contact) {
  if (Ball* ball = PoleStackBall::Of(contact)) Catch(*ball);
}

bool WheelPart::Catch(Ball& ball) {
  engine::Rigidbody* body = ball.Rigidbody();
  // A kinematic ball is held, or already caught by a segment.
  if (!ball.IsThrown() || !body || body->IsKinematic()) return false;
  // Set before any scoring: the kinematic state is what makes the test above refuse the next
  // contact of the same ball.
  body->SetIsKinematic(true);
  ball.Object().SetParent(&Object(), true);

  long long bonus = 0;
  if (ScoreManager* score = ScoreManager::Instance()) {
    // Multiplied in 64 bits and capped at the int maximum, since SetScore is given an int. A score
    // of 120 with multiplier 3 becomes 360, and the pop-up shows +240.
    const long long before = score->Score();
    const long long after =
        std::min<long long>(before * multiplier, std::numeric_limits<int>::max());
    bonus = after - before;
    score->SetScore(static_cast<int>(after));
  }
  if (auto* label = Object().GetComponentInChildren<engine::WorldText>(true)) {
    label->SetColor(kHitLabelColor);
    engine::Tween::PunchScale(label->GetTransform(), glm::vec3(0.3f), 1.0f, 10, 1.0f);
  }
  if (auto* effects = EffectsManager::Instance())
    effects->ShowText(fmt::format("+{}", bonus), color, GetTransform().Position());
  if (auto* haptics = HapticManager::Instance()) haptics->Vibrate(HapticTypes::HeavyImpact);
  return true;
}
