#pragma once
// A control that acts when tapped: pointer down, up and click events, a pressed look while the
// finger is on it, and a disabled state in which it takes the pointer (nothing behind it gets
// the touch) but does nothing.
//
// Its look tints its target graphic (the graphic on its own object unless told otherwise): the
// normal colour, the pressed one while held with the pointer over it, the disabled one while not
// interactable. A click is a release over the button after a press on it.

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class Graphic;

struct ButtonColors {
  Color normal = Color::White();
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
 public:
  enum class State { Normal, Pressed, Disabled };

  // Raised at the input step; the data lives only for the call.
  Event<const PointerEventData&> OnDown;
  Event<const PointerEventData&> OnUp;
  Event<> OnClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  State CurrentState() const;
  // Lets go of a press in progress: the look is normal again and its release clicks nothing.
  void CancelPress();

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  const ButtonColors& Colors() const { return colors_; }
  void SetColors(const ButtonColors& colors);

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnPointerEnter(const PointerEventData& data) override;
  void OnPointerExit(const PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowState();

  Ref<Graphic> target_;
  bool targetSet_ = false;
  ButtonColors colors_;
  bool interactable_ = true;
  bool held_ = false;       // pressed and not yet released
  bool cancelled_ = false;  // the press in progress was let go: its release clicks nothing
  bool over_ = false;       // the holding pointer is over it
};

}  // namespace engine
