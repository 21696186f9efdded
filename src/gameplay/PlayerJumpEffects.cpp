/*
 * Answers each bounce event of the jump component on the same object with a vibration and, where
 * allowed, a sound.
 */
#include "gameplay/PlayerJumpEffects.h"

#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/Switches.h"
#include "platform/scene/SceneObject.h"

void PlayerJumpEffects::OnCreate() {
  if (auto* jumper = GetComponent<PlayerJumpBehaviour>())
    jumped = jumper->OnJump.Subscribe([this] { OnJump(); });
}

void PlayerJumpEffects::OnJump() const {
  if (auto* haptics = HapticManager::Instance()) haptics->Vibrate(HapticTypes::MediumImpact);
  // Checked after the vibration, so a missing clip or a switched-off cohort silences only the
  // sound.
  if (!SwitchOn(&ABSettings::Polish) || !jumpAudioClip) return;
  if (auto* audio = AudioManager::Instance()) audio->PlayOneShotSFX(jumpAudioClip);
}
