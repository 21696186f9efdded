/*
 * Turns what happens to a ball into vibrations, sounds, score and floating text. On creation it
 * finds the ball on its own object and subscribes to its throw and hit events, while contacts
 * arrive through its own physics callback. The Polish switch gates the throw and bounce sounds
 * only; vibrations, score and text do not depend on it.
 */
#include "gameplay/BallEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/LevelInfo.h"
#include "feedback/AudioManager.h"
#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallContactVibration.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/Switches.h"
#include "platform/log/Log.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"

namespace {

bool VibratesOnContact(const engine::SceneObject* object) {
  return object && object->GetComponent<BallContactVibration>();
}

void PlaySound(const BallEffects::Clip& clip, float volume) {
  if (!clip) return;
  if (auto* audio = AudioManager::Instance())
    audio->PlayOneShot(clip, AudioManager::AudioType::SFX, volume);
}

}  // namespace

// Maps speed linearly to a volume from 0 to 1, taking the range's ends in either order. For a
// range of 2 to 10, speed 4 gives (4 - 2) / (10 - 2) = 0.25.
float BallEffects::BounceVolume(float speed, const RangeFloat& range) {
  const float low = std::min(range.Min, range.Max);
  const float high = std::max(range.Min, range.Max);
  if (!(speed > low)) return 0.0f;  // NaN too
  // Also covers a range with equal ends, which would otherwise divide by zero below.
  if (speed >= high) return 1.0f;
  return std::clamp((speed - low) / (high - low), 0.0f, 1.0f);
}

void BallEffects::OnCreate() {
  Ball* found = GetComponent<Ball>();
  if (!found) {
    engine::LogWarning("BallEffects on \"{}\": no ball beside it", Object().Name());
    return;
  }
  ball = found;
  onThrow = found->OnThrow.Subscribe([this] { Thrown(); });
  onHit = found->OnHit.Subscribe([this] { Scored(); });
  // Read once, at creation: a switch changed later does not alter what this ball's hits are worth.
  if (SwitchOn(&ABSettings::CasinoSlots)) {
    scorePerHit = LevelInfo::LevelOf(Object());
  }
}

void BallEffects::Thrown() {
  HapticManager::VibrateIfPresent(HapticTypes::LightImpact);
  if (SwitchOn(&ABSettings::Polish)) PlaySound(throwAudioClip, 1.0f);
}

void BallEffects::Scored() {
  if (auto* score = ScoreManager::Instance()) {
    // A hit is worth the level number in one cohort: many won levels at a high one must not
    // wrap the score round.
    const std::int64_t sum = std::int64_t{score->Score()} + scorePerHit;
    // The sum is made in 64 bits and capped at the largest int before it is narrowed.
    score->SetScore(static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
  }
  if (auto* effects = EffectsManager::Instance())
    effects->ShowText(fmt::format("+{}", scorePerHit), Object().GetTransform().Position());
  HapticManager::VibrateIfPresent(HapticTypes::HeavyImpact);
}

void BallEffects::OnContactBegin(const engine::Contact& contact) {
  const engine::SceneObject* struck =
      contact.otherRigidbody ? &contact.otherRigidbody->Object() : nullptr;
  // The mark may sit on the touched object or on the object of the rigid body it belongs to;
  // either is enough, and both together still vibrate once.
  if (VibratesOnContact(contact.otherObject) || VibratesOnContact(struck))
    HapticManager::VibrateIfPresent(HapticTypes::MediumImpact);
  // The empty check also protects the random pick below, which needs at least one clip.
  if (!SwitchOn(&ABSettings::Polish) || bounceAudioClips.empty() || !OnScreen()) return;
  const Ball* owner = ball.Get();
  const engine::Rigidbody* body = owner ? owner->Rigidbody() : nullptr;
  // Without a body the speed is 0; for a range that starts at 0 or above, that makes the bounce
  // silent.
  const float speed = body ? glm::length(body->Velocity()) : 0.0f;
  const int pick = engine::Random::Range(0, static_cast<int>(bounceAudioClips.size()));
  PlaySound(bounceAudioClips[static_cast<std::size_t>(pick)], BounceVolume(speed, velocityMinMax));
}

bool BallEffects::OnScreen() {
  // Looked up once, at the first bounce that needs it and not in OnCreate, because the ball adds
  // its visible model only at its first frame. The result is kept even when nothing was found, and
  // the ball then counts as off screen.
  if (!rendererLooked) {
    rendererLooked = true;
    renderer = Object().GetComponentInChildren<engine::Drawable>();
  }
  const engine::Drawable* drawable = renderer.Get();
  const engine::Renderer* system = engine::Renderer::Of(GetScene());
  return drawable && system && system->IsVisible(*drawable);
}
