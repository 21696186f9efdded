#pragma once
// A tab: a release on it opens its panel (or, with SelfClickToClose, toggles it), and its look
// follows whether that panel is on (open, opening or waiting to open): sprite, colours and text
// swap between their on and off versions where asked. It shows the pressed colour while held. A
// gesture in progress blocks it (the release then only refreshes the look), and so does a drag
// that starts on it.

#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/IEventBlocker.h"

namespace engine {
class TextLabel;
class UiImage;
}  // namespace engine

namespace Nuboworks::Panels {

class NuboPanel;

class NuboTabButton : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::DragCancelsPress,
                      public IEventBlocker {
 public:
  // Scene data.
  engine::Ref<NuboPanel> Panel;
  bool SwapSprites = false;
  engine::Sprite OnSprite;
  engine::Sprite OffSprite;
  bool SwapColors = false;
  engine::Color OnColor = engine::Color::White();
  engine::Color OffColor = engine::Color::White();
  engine::Color PressedColor = engine::Color::White();
  bool SwapText = false;
  std::string OnText = "Panel On";
  std::string OffText = "Panel Off";
  engine::Ref<engine::UiImage> TargetGraphic;
  engine::Ref<engine::TextLabel> TargetText;
  bool SelfClickToClose = false;

  bool IsOn() const { return isOn; }
  bool IsButtonEnabled() const { return isButtonEnabled; }

  // Reads the panel's state and shows it.
  void ChangeState();

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void BlockEvents(NuboGestureCapturer* gestureCapturer) override;
  void UnblockEvents(NuboGestureCapturer* gestureCapturer) override;

  void OnStart() override;

 private:
  void Show(const engine::Color& color) const;

  bool isOn = false;
  bool isButtonEnabled = true;
  engine::ScopedConnection panelOpen;
  engine::ScopedConnection panelClose;
};

}  // namespace Nuboworks::Panels
