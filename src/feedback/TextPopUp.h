#pragma once
// A floating text on the screen overlay: shown, it rises, punches its label's scale and fades
// out, then removes its own object.

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/TextLabel.h"

class TextPopUp : public engine::Component {
 public:
  struct Settings {
    float UpDistance = 0.5f;  // in the parent's canvas units
    float PunchScale = 0.5f;
    float Duration = 1.0f;  // seconds until it is gone
  };

  Settings& PopUpSettings() { return settings; }
  const Settings& PopUpSettings() const { return settings; }
  // The label found under the pop-up; none when its template has none.
  engine::TextLabel* TextField() const { return textField.Get(); }

  void Show(std::string text, const engine::Color& color);
  void Show(std::string text);

  void OnCreate() override;

 private:
  engine::Ref<engine::TextLabel> textField;
  Settings settings;
};
