/*
 * Connects named animation events to phone vibrations: the constructor binds three hooks, and each
 * calls the method that asks the haptic manager for its type.
 */
#include "gameplay/AnimationHapticEvents.h"

#include "feedback/HapticManager.h"

AnimationHapticEvents::AnimationHapticEvents() {
  // The string is the name an animation event must carry; renaming the method does not change it.
  BindAnimationHook("LightHaptic", [this](const engine::AnimationEvent&) { LightHaptic(); });
  BindAnimationHook("MediumHaptic", [this](const engine::AnimationEvent&) { MediumHaptic(); });
  BindAnimationHook("HeavyHaptic", [this](const engine::AnimationEvent&) { HeavyHaptic(); });
}

void AnimationHapticEvents::LightHaptic() const {
  HapticManager::VibrateIfPresent(HapticTypes::Selection);
}

void AnimationHapticEvents::MediumHaptic() const {
  HapticManager::VibrateIfPresent(HapticTypes::LightImpact);
}

void AnimationHapticEvents::HeavyHaptic() const {
  HapticManager::VibrateIfPresent(HapticTypes::MediumImpact);
}
