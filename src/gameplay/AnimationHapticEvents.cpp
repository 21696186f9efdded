#include "gameplay/AnimationHapticEvents.h"

#include "feedback/HapticManager.h"

namespace {

void Vibrate(HapticTypes type) {
  if (auto* haptics = HapticManager::Instance()) haptics->Vibrate(type);
}

}  // namespace

AnimationHapticEvents::AnimationHapticEvents() {
  BindAnimationHook("LightHaptic", [this](const engine::AnimationEvent&) { LightHaptic(); });
  BindAnimationHook("MediumHaptic", [this](const engine::AnimationEvent&) { MediumHaptic(); });
  BindAnimationHook("HeavyHaptic", [this](const engine::AnimationEvent&) { HeavyHaptic(); });
}

void AnimationHapticEvents::LightHaptic() const {
  Vibrate(HapticTypes::Selection);
}

void AnimationHapticEvents::MediumHaptic() const {
  Vibrate(HapticTypes::LightImpact);
}

void AnimationHapticEvents::HeavyHaptic() const {
  Vibrate(HapticTypes::MediumImpact);
}
