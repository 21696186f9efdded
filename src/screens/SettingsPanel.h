#pragma once
// The settings screen: music, sound effects and vibration switches, and the privacy-settings
// button where privacy rules ask for consent. Music and sound are the audio manager's stored
// switches; vibration is stored here (on unless switched off) and given to the haptic manager
// when this screen is set up.

#include <string_view>

#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class SceneObject;
class SettingsStore;
class TextLabel;
class UiImage;
}  // namespace engine

class SettingsPanel : public Nuboworks::Panels::NuboPanel {
 public:
  static constexpr std::string_view kVibrationOffKey = "VibrationOff";

  // How one switch shows: its background's colour and an "On"/"Off" label.
  struct ToggleView {
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::TextLabel> state;
  };

  // Scene data.
  engine::Ref<engine::SceneObject> GDPRButton;
  ToggleView MusicToggle;
  ToggleView SoundToggle;
  ToggleView VibrationToggle;

  // The stored vibration switch; anything but 0 or 1 reads as on, with a log line.
  static bool StoredVibrationOff(const engine::SettingsStore& settings);

  bool MusicOn() const;
  bool SoundOn() const;
  bool VibrationOn() const;
  // Bound to the buttons.
  void ToggleMusic();
  void ToggleSound();
  void ToggleVibration();
  void ShowGDPRSettings();
  void OnCloseClick();

  void OnInit() override;
  void OnOpen() override;

 private:
  void ShowToggles();
  void ShowToggle(const ToggleView& view, bool on) const;

  engine::ScopedConnection languageLoaded;
};
