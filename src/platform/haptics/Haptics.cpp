/*
 * Turns named patterns into motor strengths and lengths, counts them, and hands them to a
 * controller when there is one. Play and Vibrate both end in Send, which does nothing while
 * rumble_ is empty. The count rises before sending, so it does not depend on what the hardware
 * does.
 */
#include "platform/haptics/Haptics.h"

#include "platform/haptics/ControllerRumble.h"

namespace engine {

Haptics::Haptics(bool useControllers) : useControllers_(useControllers) {}

// Defined here because the unique_ptr member needs the complete ControllerRumble to delete it.
Haptics::~Haptics() = default;

Haptics& Haptics::Install(Scene& scene, bool headless) {
  return scene.AddSystem<Haptics>(!headless);
}

Haptics& Haptics::Of(Scene& scene) {
  if (auto* haptics = scene.GetSystem<Haptics>()) return *haptics;
  return Install(scene, true);
}

void Haptics::Initialize() {
  if (initialized_) return;
  // Stays set even when Open gives nullptr: patterns are then counted without rumble, and opening
  // is not tried again until after Release.
  initialized_ = true;
  if (useControllers_) rumble_ = ControllerRumble::Open();
}

void Haptics::Release() {
  // The counts are left as they are, so they run on across a later Initialize.
  initialized_ = false;
  rumble_.reset();
}

Haptics::Rumble Haptics::PatternOf(HapticTypes type) {
  switch (type) {
    case HapticTypes::Selection:
      return {0.0f, 0.25f, 20};
    case HapticTypes::Success:
      return {0.35f, 0.6f, 120};
    case HapticTypes::Warning:
      return {0.6f, 0.4f, 150};
    case HapticTypes::Failure:
      return {0.8f, 0.3f, 250};
    case HapticTypes::LightImpact:
      return {0.15f, 0.35f, 30};
    case HapticTypes::MediumImpact:
      return {0.4f, 0.5f, 50};
    case HapticTypes::HeavyImpact:
      return {0.8f, 0.8f, 80};
    case HapticTypes::None:
      break;
  }
  return {};
}

void Haptics::Play(HapticTypes type) {
  const int index = static_cast<int>(type);
  // None equals kPatternCount (7), so it stops here too and never indexes the array.
  if (!initialized_ || index < 0 || index >= kPatternCount) return;
  ++playCounts_[static_cast<std::size_t>(index)];
  Send(PatternOf(type));
}

void Haptics::Vibrate() {
  if (!initialized_) return;
  ++vibrateCount_;
  Send(kVibration);
}

void Haptics::Send(const Rumble& rumble) {
  if (rumble_) rumble_->Rumble(rumble.low, rumble.high, rumble.milliseconds);
}

int Haptics::PlayCount(HapticTypes type) const {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= kPatternCount) return 0;
  return playCounts_[static_cast<std::size_t>(index)];
}

bool Haptics::ControllerConnected() const {
  return rumble_ && rumble_->Connected();
}

}  // namespace engine
