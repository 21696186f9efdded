/*
 * Shows three switches and passes the player's taps to the audio and haptic managers. Each toggle
 * changes the manager first and then redraws all three switches from the managers' state, so the
 * panel keeps no copy that could differ from it. Setup hands the stored vibration choice to the
 * haptic manager; opening draws the switches once the language is there.
 */
#include "screens/SettingsPanel.h"

#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "platform/log/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/ScreenTexts.h"
#include "ui/LocalizationManager.h"

namespace {

const engine::Color kOnColor = engine::Color::FromBytes(76, 201, 110);
const engine::Color kOffColor = engine::Color::FromBytes(150, 156, 168);

}  // namespace

bool SettingsPanel::StoredVibrationOff(const engine::SettingsStore& settings) {
  // An absent key is the normal case before the first switch, so it returns without the warning.
  if (!settings.HasKey(kVibrationOffKey)) return false;
  // A value of another type comes back as the default, here 0 and in the next read 1, so the two
  // reads differ; a stored 1 gives 1 both times.
  const int value = settings.GetInt(kVibrationOffKey, 0);
  // Two defaults tell a stored integer from a value of another type.
  if (value != settings.GetInt(kVibrationOffKey, 1) || (value != 0 && value != 1)) {
    engine::LogWarning("SettingsPanel: stored \"{}\" is not 0 or 1; vibration stays on",
                       kVibrationOffKey);
    return false;
  }
  return value == 1;
}

void SettingsPanel::OnInit() {
  if (HapticManager* haptics = HapticManager::Instance())
    haptics->SetMuted(StoredVibrationOff(GetScene().Settings()));
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) {
    // The answer comes in a later frame; the screen may be gone by then.
    engine::Ref<SettingsPanel> self(this);
    sdk->RequestGdprApplicability([self](bool applicable) {
      // The button is tested apart from the panel, as the scene data may leave it unset.
      if (SettingsPanel* panel = self.Get(); panel && panel->GDPRButton)
        panel->GDPRButton.Get()->SetActive(applicable);
    });
  }
}

void SettingsPanel::OnOpen() {
  languageLoaded = ScreenTexts::FillWhenLoaded([this] { ShowToggles(); });
}

bool SettingsPanel::MusicOn() const {
  const AudioManager* audio = AudioManager::Instance();
  // A missing manager reads as off, so the switch does not promise sound that nothing would play.
  return audio && !audio->MusicMuted();
}

bool SettingsPanel::SoundOn() const {
  const AudioManager* audio = AudioManager::Instance();
  return audio && !audio->SFXMuted();
}

bool SettingsPanel::VibrationOn() const {
  const HapticManager* haptics = HapticManager::Instance();
  return haptics && !haptics->Muted();
}

void SettingsPanel::ToggleMusic() {
  if (AudioManager* audio = AudioManager::Instance())
    audio->ToggleMute(AudioManager::AudioType::Music);
  // Nothing is saved here, unlike for vibration, as the audio manager stores its own switches.
  ShowToggles();
}

void SettingsPanel::ToggleSound() {
  if (AudioManager* audio = AudioManager::Instance())
    audio->ToggleMute(AudioManager::AudioType::SFX);
  ShowToggles();
}

void SettingsPanel::ToggleVibration() {
  HapticManager* haptics = HapticManager::Instance();
  // Leaves before the store is touched, so a saved choice survives a scene without haptics.
  if (!haptics) return;
  haptics->ToggleMute();
  // Must follow the toggle, as it saves the new state. The key is inverted: switching vibration
  // off stores 1, which the next setup reads back as muted.
  GetScene().Settings().SetInt(kVibrationOffKey, haptics->Muted() ? 1 : 0);
  // A short buzz tells the player vibration is back.
  if (!haptics->Muted()) haptics->TriggerSelection();
  ShowToggles();
}

void SettingsPanel::ShowGDPRSettings() {
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene())) sdk->ShowGDPRSettings();
}

void SettingsPanel::OnCloseClick() {
  Close();
}

void SettingsPanel::ShowToggles() {
  ShowToggle(MusicToggle, MusicOn());
  ShowToggle(SoundToggle, SoundOn());
  ShowToggle(VibrationToggle, VibrationOn());
}

void SettingsPanel::ShowToggle(const ToggleView& view, bool on) const {
  if (engine::UiImage* background = view.background.Get())
    background->SetColor(on ? kOnColor : kOffColor);
  if (engine::TextLabel* label = view.state.Get()) {
    const LocalizationManager* texts = LocalizationManager::Instance();
    // Without localization the label is blank and only the background colour tells the state.
    label->SetText(texts ? texts->GetText(on ? "Settings.On" : "Settings.Off") : "");
  }
}
