/*
 * Relays pointer events from this element to the nearest ancestor object with active takers of the
 * same kind, and holds back the start of a press while a gesture capturer beside it decides.
 * OnPointerDown either passes the press on or stores a copy and subscribes to the capturer's
 * attempt end; AttemptEnded then replays what was stored or drops it. isBlocked marks the wait,
 * and pressPassedOn decides whether a click may follow.
 */
#include "ui/NuboEventsPropagator.h"

#include <vector>

#include "platform/scene/SceneObject.h"
#include "ui/NuboGestureCapturer.h"

namespace Nuboworks::Panels {
namespace {

// Every taker of the kind on the nearest object above this one that has any.
template <class Handler, class Call>
void PassOn(const engine::SceneObject& from, Call&& call) {
  // The walk starts at the parent, so this component, a taker of these kinds itself, is not handed
  // its own event.
  for (engine::SceneObject* o = from.Parent(); o; o = o->Parent()) {
    // Refs instead of pointers, because a handler called below may destroy the next one, which is
    // then skipped.
    std::vector<engine::Ref<engine::Component>> takers;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      engine::Component& c = o->ComponentAt(i);
      if (dynamic_cast<Handler*>(&c) && c.IsActiveAndEnabled() && !c.PendingDestroy())
        takers.emplace_back(&c);
    }
    if (takers.empty()) continue;
    for (const auto& ref : takers) {
      if (engine::Component* c = ref.Get()) call(*dynamic_cast<Handler*>(c));
    }
    return;
  }
}

}  // namespace

void NuboEventsPropagator::OnPointerDown(const engine::PointerEventData& data) {
  gestureCapturer = GetComponent<NuboGestureCapturer>();
  NuboGestureCapturer* capturer = gestureCapturer.Get();
  pressPassedOn = false;
  savedDragBeginEventData.reset();
  if (!capturer || capturer->CaptureType == GestureType::DontCapture) {
    PassOnPress(data);
    return;
  }
  savedPointerDownEventData = data;
  isBlocked = true;
  attemptEnd =
      capturer->OnGestureAttemptEnd.Subscribe([this](bool result) { AttemptEnded(result); });
}

void NuboEventsPropagator::OnBeginDrag(const engine::PointerEventData& data) {
  if (isBlocked) {
    savedDragBeginEventData = data;
    return;
  }
  PassOn<engine::DragHandler>(Object(), [&](engine::DragHandler& h) { h.OnBeginDrag(data); });
}

void NuboEventsPropagator::AttemptEnded(bool result) {
  isBlocked = false;
  attemptEnd.Disconnect();
  if (!result) {
    if (savedPointerDownEventData) PassOnPress(*savedPointerDownEventData);
    if (savedDragBeginEventData) {
      // A local copy, since a handler that leads to a new press would reset the stored one during
      // the call.
      const engine::PointerEventData begin = *savedDragBeginEventData;
      PassOn<engine::DragHandler>(Object(), [&](engine::DragHandler& h) { h.OnBeginDrag(begin); });
    }
  }
  savedPointerDownEventData.reset();
  savedDragBeginEventData.reset();
}

void NuboEventsPropagator::PassOnPress(const engine::PointerEventData& data) {
  pressPassedOn = true;
  const engine::PointerEventData down = data;
  PassOn<engine::PointerDownHandler>(Object(),
                                     [&](engine::PointerDownHandler& h) { h.OnPointerDown(down); });
}

void NuboEventsPropagator::OnPointerUp(const engine::PointerEventData& data) {
  // Lifted before the capturer decided: that is no gesture, and what is below gets its press.
  if (isBlocked) AttemptEnded(false);
  // A press still held was replayed just above, so its taker sees it go down before it comes up.
  PassOn<engine::PointerUpHandler>(Object(),
                                   [&](engine::PointerUpHandler& h) { h.OnPointerUp(data); });
}

// pressPassedOn is cleared at each press and set in PassOnPress, so a press sent on at once and
// one replayed after a decline both let the click through.
void NuboEventsPropagator::OnPointerClick(const engine::PointerEventData& data) {
  // A press the capturer kept, or one that was dragged, is no tap for what is below.
  if (!pressPassedOn || data.dragging) return;
  PassOn<engine::PointerClickHandler>(
      Object(), [&](engine::PointerClickHandler& h) { h.OnPointerClick(data); });
}

void NuboEventsPropagator::OnDrag(const engine::PointerEventData& data) {
  PassOn<engine::DragHandler>(Object(), [&](engine::DragHandler& h) { h.OnDrag(data); });
}

void NuboEventsPropagator::OnEndDrag(const engine::PointerEventData& data) {
  PassOn<engine::DragHandler>(Object(), [&](engine::DragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace Nuboworks::Panels
