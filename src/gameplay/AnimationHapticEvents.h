#pragma once
// Vibrations asked for by events in the character's animation clips. Each hook's name is one
// step above the haptic type it plays: light plays selection, medium light impact, heavy medium
// impact.

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/scene/Component.h"

class AnimationHapticEvents : public engine::Component, public engine::AnimationEventReceiver {
 public:
  AnimationHapticEvents();

  void LightHaptic() const;
  void MediumHaptic() const;
  void HeavyHaptic() const;
};
