/*
 * Turns pointer events into a button's state, tint and events. The handlers change interactable_,
 * held_ and over_, CurrentState derives the state from them, and ShowState tints the target
 * graphic to match, so a change to those fields has to be followed by ShowState; OnDisable instead
 * puts the graphic back to white. A press starts in OnPointerDown, which clears cancelled_, and
 * OnPointerClick later checks that flag.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) held_ = false;
  ShowState();
}

Button::State Button::CurrentState() const {
  if (!interactable_) return State::Disabled;
  return held_ && over_ ? State::Pressed : State::Normal;
}

void Button::CancelPress() {
  // Keeps an earlier cancel, and changes nothing when no press is in progress.
  cancelled_ = held_ || cancelled_;
  held_ = false;
  ShowState();
}

Graphic* Button::TargetGraphic() const {
  // targetSet_ tells a target explicitly set to null, which tints nothing, from one never set.
  return targetSet_ ? target_.Get() : GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic loses the button's tint before it is replaced.
  if (Graphic* old = TargetGraphic()) old->SetTint(Color::White());
  target_ = graphic;
  targetSet_ = true;
  ShowState();
}

void Button::SetColors(const ButtonColors& colors) {
  colors_ = colors;
  ShowState();
}

void Button::ShowState() {
  Graphic* g = TargetGraphic();
  if (!g) return;
  switch (CurrentState()) {
    case State::Normal:
      g->SetTint(colors_.normal);
      break;
    case State::Pressed:
      g->SetTint(colors_.pressed);
      break;
    case State::Disabled:
      g->SetTint(colors_.disabled);
      break;
  }
}

void Button::OnPointerDown(const PointerEventData& data) {
  if (!interactable_) return;
  held_ = true;
  cancelled_ = false;
  over_ = true;
  ShowState();
  OnDown.Raise(data);
}

void Button::OnPointerUp(const PointerEventData& data) {
  if (!held_) return;
  held_ = false;
  ShowState();
  OnUp.Raise(data);
}

void Button::OnPointerClick(const PointerEventData& /*data*/) {
  if (!interactable_ || cancelled_) return;
  OnClick.Raise();
}

void Button::OnPointerEnter(const PointerEventData& /*data*/) {
  over_ = true;
  ShowState();
}

void Button::OnPointerExit(const PointerEventData& /*data*/) {
  over_ = false;
  ShowState();
}

void Button::OnEnable() {
  GetScene().Registry<Button>().Add(*this);
  ShowState();
}

void Button::OnDisable() {
  GetScene().Registry<Button>().Remove(*this);
  held_ = false;
  over_ = false;
  if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
}

}  // namespace engine
