/*
 * Filters vibration requests by the mute flag and by the game time of the last accepted one, then
 * passes them to the scene's haptics library. Only the registered instance starts and releases
 * that library.
 */
#include "feedback/HapticManager.h"

#include <cmath>

#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"

void HapticManager::OnCreate() {
  SceneSingleton<HapticManager>::OnCreate();
  muted = true;
}

// OnEnable follows OnCreate, so this also starts the library the first time.
void HapticManager::OnEnable() {
  if (Instance() == this) engine::Haptics::Of(GetScene()).Initialize();
}

// A second manager being thrown out must not release the registered one's library.
void HapticManager::OnDisable() {
  if (Instance() == this) engine::Haptics::Of(GetScene()).Release();
}

void HapticManager::SetMinTimeBetweenHaptic(float seconds) {
  // NaN needs the finite test, since NaN < 0 is false.
  if (!std::isfinite(seconds) || seconds < 0) {
    engine::LogWarning("HapticManager: interval of {} s refused; keeping {} s", seconds,
                       minTimeBetweenHaptic);
    return;
  }
  minTimeBetweenHaptic = seconds;
}

double HapticManager::Now() const {
  return GetScene().GetClock().GameTime();
}

// The checkpoint starts at the lowest float, so the first request passes. With a 0.1 s interval
// and a vibration at 5.0, a request at 5.05 is dropped and one at 5.2 passes.
bool HapticManager::IntervalPassed() const {
  return Now() - hapticFeedbackCooldownTimeCheckpoint >= minTimeBetweenHaptic;
}

void HapticManager::Vibrate(HapticTypes type) {
  if (muted || !IntervalPassed()) return;
  engine::Haptics::Of(GetScene()).Play(type);
  hapticFeedbackCooldownTimeCheckpoint = Now();
}

void HapticManager::TriggerVibrate() {
  if (!IntervalPassed()) return;
  engine::Haptics::Of(GetScene()).Vibrate();
  hapticFeedbackCooldownTimeCheckpoint = Now();
}

// Leaves the checkpoint alone, so it does not delay the next Vibrate.
void HapticManager::TriggerDefault() {
  engine::Haptics::Of(GetScene()).Vibrate();
}
