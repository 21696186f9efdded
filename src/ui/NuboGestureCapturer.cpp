/*
 * Turns raw pointer input into one decision per press: gesture or not. HandlePointer takes a press
 * that lands here and OnPointerDown makes the state Possible; OnLateUpdate then measures the
 * movement and moves the state to Active or NotPossible, and OnPointerUp closes whatever is still
 * open. gestureState guards each step, and pointerId ties the state to one finger. Controls
 * blocked at the gesture's start are remembered in a list until they are unblocked.
 */
#include "ui/NuboGestureCapturer.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/IEventBlocker.h"

namespace Nuboworks::Panels {
namespace {

// Unsigned angle, 0 to 180. The clamp matters because rounding can push the cosine just past 1,
// where acos gives NaN.
float AngleDegrees(const glm::vec2& a, const glm::vec2& b) {
  const float la = glm::length(a);
  const float lb = glm::length(b);
  if (la <= 0 || lb <= 0) return 0;
  const float c = glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
  return glm::degrees(std::acos(c));
}

}  // namespace

void NuboGestureCapturer::OnCreate() {
  parentCanvas = engine::RectTransform::CanvasOf(Object());
}

void NuboGestureCapturer::OnEnable() {
  if (engine::Input* input = engine::Input::Of(GetScene()))
    pointerConnection =
        input->Pointer.Subscribe([this](const engine::PointerEvent& e) { HandlePointer(e); });
}

void NuboGestureCapturer::OnDisable() {
  pointerConnection.Disconnect();
  // No frame end will come for a hidden element: what it blocked is free at once.
  if (gestureState == Panels::GestureState::Active) RaiseGestureEnd();
  gestureState = Panels::GestureState::NotPossible;
  Unblock();
}

glm::vec2 NuboGestureCapturer::GetWorldInputPosition() const {
  const engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return glm::vec2(0.0f);
  if (pointerId >= 0) {
    for (const engine::Touch& touch : input->Touches()) {
      if (touch.fingerId == pointerId) return touch.position;
    }
  }
  return input->MousePosition();
}

void NuboGestureCapturer::HandlePointer(const engine::PointerEvent& event) {
  using Type = engine::PointerEvent::Type;
  if (event.type == Type::Down) {
    // While a press is being judged or a gesture runs, another finger's press is ignored and
    // cannot replace pointerId.
    const bool busy = gestureState != Panels::GestureState::NotPossible;
    if (!busy && LandsOnThis(event.position)) OnPointerDown(event.pointerId);
  } else if ((event.type == Type::Up || event.type == Type::Cancel) &&
             event.pointerId == pointerId) {
    OnPointerUp();
  }
}

bool NuboGestureCapturer::LandsOnThis(const glm::vec2& screen) const {
  engine::UiSystem* ui = engine::UiSystem::Of(GetScene());
  if (!ui) return false;
  // Only the first hit counts: if it lies outside this object's subtree, the press is not taken
  // even when this element is also hit.
  const auto hits = ui->RaycastAll(screen);
  if (hits.empty() || !hits.front().object) return false;
  const engine::SceneObject& top = *hits.front().object.Get();
  return &top == &Object() || top.IsDescendantOf(Object());
}

bool NuboGestureCapturer::PointerHeld() const {
  const engine::Input* input = engine::Input::Of(GetScene());
  if (!input) return false;
  for (const engine::Touch& touch : input->Touches()) {
    if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Cancelled)
      return true;
  }
  return input->MouseButton(engine::Input::kLeftButton);
}

void NuboGestureCapturer::OnPointerDown(int pointer) {
  pointerId = pointer;
  isClickPossible = true;
  // Raised before the state changes, so a listener still reads NotPossible here. It is raised for
  // DontCapture too, which then goes no further.
  RaiseAttemptBegin();
  offset = glm::vec2(0.0f);
  if (CaptureType == GestureType::DontCapture) return;
  gestureState = Panels::GestureState::Possible;
  // Needs pointerId set above, because the lookup searches the touches for it.
  startDragPosition = GetWorldInputPosition();
  if (const auto* rect = GetComponent<engine::RectTransform>())
    startLocalPosition = rect->AnchoredPosition();
}

void NuboGestureCapturer::OnLateUpdate() {
  if (CaptureType == GestureType::DontCapture) return;
  if (gestureState != Panels::GestureState::Possible &&
      gestureState != Panels::GestureState::Active)
    return;
  // Catches a release that no Up event reported. If both report it, the second OnPointerUp finds
  // NotPossible and does nothing.
  if (!PointerHeld()) {
    OnPointerUp();
    return;
  }
  offset = GetWorldInputPosition() - startDragPosition;
  if (gestureState == Panels::GestureState::Active) return;
  if (offset == glm::vec2(0.0f)) return;  // not moved yet: nothing to judge

  // The reference is perpendicular to the capture direction, so one test around 90 degrees covers
  // both ways along it. With Horizontal and dAngle 30, an offset of (10, 3) gives about 73
  // degrees, inside 60 to 120, and so does (-10, 3); (3, 10) gives about 17 and is declined.
  const glm::vec2 reference =
      CaptureType == GestureType::Horizontal ? glm::vec2(0, 1) : glm::vec2(1, 0);
  const float angle = AngleDegrees(offset, reference);
  if ((90.0f - dAngle < angle && angle < 90.0f + dAngle) || CaptureType == GestureType::Any) {
    // A movement in the right direction but still too short leaves the state Possible, and the
    // next late step measures again from the same start.
    if (glm::length(offset) > captureMagnitude) {
      // An element inside that takes this press keeps it; one still deciding goes first.
      switch (InnerClaim()) {
        case Panels::GestureState::Active:
          gestureState = Panels::GestureState::NotPossible;
          RaiseAttemptEnd(false);
          return;
        case Panels::GestureState::Possible:
          return;
        case Panels::GestureState::NotPossible:
          break;
      }
      // Set before the events, so listeners and an outer capturer asking InnerClaim already see
      // the gesture as taken.
      gestureState = Panels::GestureState::Active;
      RaiseAttemptEnd(true);
      RaiseGestureStart();
    }
  } else {
    // captureMagnitude plays no part here: even a tiny movement in a wrong direction ends the
    // attempt until the next press.
    gestureState = Panels::GestureState::NotPossible;
    RaiseAttemptEnd(false);
  }
}

Panels::GestureState NuboGestureCapturer::InnerClaim() const {
  auto claim = Panels::GestureState::NotPossible;
  for (const NuboGestureCapturer* inner : Object().GetComponentsInChildren<NuboGestureCapturer>()) {
    // pointerId outlives its press, but a finished capturer is NotPossible, so an old matching id
    // claims nothing.
    if (inner == this || inner->pointerId != pointerId) continue;
    if (inner->gestureState == Panels::GestureState::Active) return Panels::GestureState::Active;
    if (inner->gestureState == Panels::GestureState::Possible)
      claim = Panels::GestureState::Possible;
  }
  return claim;
}

void NuboGestureCapturer::OnPointerUp() {
  switch (gestureState) {
    case Panels::GestureState::NotPossible:
      break;
    case Panels::GestureState::Active:
      RaiseGestureEnd();
      // The delay keeps the controls blocked for whatever else this release sets off in the same
      // frame.
      if (Object().ActiveInHierarchy()) {
        StartRoutine(UnblockAtEndOfFrame());
      } else {
        Unblock();
      }
      break;
    case Panels::GestureState::Possible:
      RaiseAttemptEnd(false);
      break;
  }
  gestureState = Panels::GestureState::NotPossible;
}

template <class Call>
void NuboGestureCapturer::Deliver(Call&& call) {
  for (engine::SceneObject* o = &Object(); o; o = o->Parent()) {
    // Collected before the calls, since a handler may destroy or disable another; each is checked
    // again right before its turn.
    std::vector<engine::Ref<engine::Component>> handlers;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      engine::Component& c = o->ComponentAt(i);
      if (dynamic_cast<IGestureHandler*>(&c)) handlers.emplace_back(&c);
    }
    if (handlers.empty()) continue;
    for (const auto& ref : handlers) {
      engine::Component* c = ref.Get();
      if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<IGestureHandler*>(c));
    }
    return;
  }
}

void NuboGestureCapturer::RaiseAttemptBegin() {
  OnGestureAttemptBegin.Raise();
  Deliver([](IGestureHandler& h) { h.OnGestureAttemptBegin(); });
}

void NuboGestureCapturer::RaiseAttemptEnd(bool result) {
  // The event goes first, so a NuboEventsPropagator waiting on it has replayed or dropped its
  // press before the handlers hear of the decision.
  OnGestureAttemptEnd.Raise(result);
  Deliver([result](IGestureHandler& h) { h.OnGestureAttemptEnd(result); });
}

void NuboGestureCapturer::RaiseGestureStart() {
  Block();
  OnGestureStart.Raise();
  Deliver([](IGestureHandler& h) { h.OnGestureStart(); });
}

void NuboGestureCapturer::RaiseGestureEnd() {
  OnGestureEnd.Raise();
  Deliver([](IGestureHandler& h) { h.OnGestureEnd(); });
}

void NuboGestureCapturer::Block() {
  for (IEventBlocker* blocker : Object().GetComponentsInChildren<IEventBlocker>(true)) {
    auto* component = dynamic_cast<engine::Component*>(blocker);
    // Only a component can be held by Ref for the later unblocking, so anything else is not
    // blocked at all.
    if (!component) continue;
    blocker->BlockEvents(this);
    blocked.emplace_back(component);
  }
}

void NuboGestureCapturer::Unblock() {
  // The list is emptied before the calls, so an unblocked control that leads back here finds
  // nothing to release twice.
  const auto list = std::move(blocked);
  blocked.clear();
  for (const auto& ref : list) {
    if (auto* blocker = dynamic_cast<IEventBlocker*>(ref.Get())) blocker->UnblockEvents(this);
  }
}

engine::Routine NuboGestureCapturer::UnblockAtEndOfFrame() {
  // OnPointerUp has left Active by the time this resumes, so Active now means a new gesture, whose
  // own end will unblock.
  co_await engine::EndOfFrame{};
  // A new gesture of this capturer keeps what it blocked.
  if (gestureState != Panels::GestureState::Active) Unblock();
}

}  // namespace Nuboworks::Panels
