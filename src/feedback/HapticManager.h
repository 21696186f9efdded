#pragma once
// Turns the game's haptic cues into vibrations through the haptics library, with a mute switch
// (on at every start and not stored: nothing vibrates until something unmutes it) and a minimum
// interval of game time between two vibrations. Requests inside the interval are dropped.

#include <limits>

#include "core/SceneSingleton.h"
#include "platform/haptics/HapticTypes.h"

using HapticTypes = engine::HapticTypes;

class HapticManager : public SceneSingleton<HapticManager> {
 public:
  bool Muted() const { return muted; }
  void SetMuted(bool value) { muted = value; }
  // Game seconds; a negative or non-numeric interval is refused with a log line.
  float MinTimeBetweenHaptic() const { return minTimeBetweenHaptic; }
  void SetMinTimeBetweenHaptic(float seconds);

  // Plays the pattern unless muted or inside the interval; only a played one restarts it.
  void Vibrate(HapticTypes type);
  // Vibrate on the scene's manager; nothing where there is none (a test scene, say).
  static void VibrateIfPresent(HapticTypes type) {
    if (HapticManager* haptics = Instance()) haptics->Vibrate(type);
  }
  void TriggerSelection() { Vibrate(HapticTypes::Selection); }
  void TriggerSuccess() { Vibrate(HapticTypes::Success); }
  void TriggerWarning() { Vibrate(HapticTypes::Warning); }
  void TriggerFailure() { Vibrate(HapticTypes::Failure); }
  void TriggerLightImpact() { Vibrate(HapticTypes::LightImpact); }
  void TriggerMediumImpact() { Vibrate(HapticTypes::MediumImpact); }
  void TriggerHeavyImpact() { Vibrate(HapticTypes::HeavyImpact); }
  // A plain vibration under the interval; the mute switch does not apply.
  void TriggerVibrate();
  // A plain vibration at once: neither the mute switch nor the interval applies.
  void TriggerDefault();

  void Mute() { muted = true; }
  void UnMute() { muted = false; }
  void ToggleMute() { muted = !muted; }
  void Cancel() {}

  // Registers and starts muted; the registered manager holds the library while enabled.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IntervalPassed() const;
  double Now() const;

  bool muted = true;
  float minTimeBetweenHaptic = 0.1f;
  double hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<float>::lowest();
};
