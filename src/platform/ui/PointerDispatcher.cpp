/*
 * Follows each pointer that came down on a control from press to release and sends the matching
 * calls to the scene's components. A Down finds the takers of press and drag and stores them in
 * the pointer list; Moves update hovering and may start a drag or give up the press; any other
 * event ends the entry. Handlers can change the scene in the middle of this, so targets are held
 * as Refs and event data is copied before it is sent.
 */
#include "platform/ui/PointerDispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {
namespace {

template <class Handler>
bool Takes(const SceneObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (dynamic_cast<Handler*>(&c) && c.IsActiveAndEnabled() && !c.PendingDestroy()) return true;
  }
  return false;
}

// The nearest object at or above the given one that takes this kind of event.
template <class Handler>
Ref<SceneObject> TakerOf(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    if (Takes<Handler>(*o)) return o;
  }
  return {};
}

// Calls every component of the object that takes this kind. Handlers may change the scene, so
// each one is looked up again before it is called.
template <class Handler, class Call>
void Send(const Ref<SceneObject>& target, Call&& call) {
  // The target may have gone or been switched off since it was chosen, in which case nothing is
  // sent.
  SceneObject* object = target.Get();
  if (!object || !object->ActiveInHierarchy()) return;
  // The takers are listed before the first call, so a handler that adds or removes components does
  // not disturb the loop.
  std::vector<Ref<Component>> takers;
  for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
    Component& c = object->ComponentAt(i);
    if (dynamic_cast<Handler*>(&c)) takers.emplace_back(&c);
  }
  for (const auto& ref : takers) {
    Component* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled() || c->PendingDestroy()) continue;
    call(*dynamic_cast<Handler*>(c));
  }
}

}  // namespace

void PointerDispatcher::SetDragThreshold(float pixels) {
  // A bad value leaves the old threshold in force. Zero is accepted and lets the first Move begin
  // a drag.
  if (!std::isfinite(pixels) || pixels < 0) {
    LogWarning("drag threshold {} ignored", pixels);
    return;
  }
  dragThreshold_ = pixels;
}

bool PointerDispatcher::Captured(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(),
                     [&](const Pointer& p) { return p.data.pointerId == pointerId; });
}

PointerDispatcher::Pointer* PointerDispatcher::Find(int pointerId) {
  for (auto& p : pointers_) {
    if (p.data.pointerId == pointerId) return &p;
  }
  return nullptr;
}

Ref<SceneObject> PointerDispatcher::TopAt(const glm::vec2& screen) const {
  const auto hits = raycast_(screen);
  // Relies on the raycast listing its hits top-most first.
  return hits.empty() ? Ref<SceneObject>() : hits.front().object;
}

// Sends only the difference between the old and new chains of parents. Going from one button to
// its sibling exits the first and enters the second, while their shared panel hears nothing. Exits
// run from the deepest object up, enters from the root down; a null target exits everything.
void PointerDispatcher::Hover(Pointer& pointer, SceneObject* target) {
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = target; o; o = o->Parent())
    chain.emplace_back(o);
  const auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& r) {
    return std::find(list.begin(), list.end(), r) != list.end();
  };
  const std::vector<Ref<SceneObject>> before = pointer.hovered;
  pointer.hovered = chain;
  const PointerEventData data = pointer.data;
  for (const auto& left : before) {
    if (!contains(chain, left))
      Send<PointerExitHandler>(left, [&](PointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!contains(before, *it))
      Send<PointerEnterHandler>(*it, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
}

void PointerDispatcher::Release(Pointer& pointer, bool click) {
  PointerEventData& d = pointer.data;
  const Ref<SceneObject> press = d.pointerPress;
  // Decided before the up is sent, since that handler may move or hide the control. The nearest
  // click taker under the pointer must be the very object that took the press, so a parent that
  // takes clicks gets none when its child took the down.
  const bool clicks = click && d.eligibleForClick && press &&
                      TakerOf<PointerClickHandler>(d.pointerCurrent.Get()) == press;
  d.eligibleForClick = false;
  const PointerEventData data = d;
  Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  if (clicks)
    Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  if (data.dragging)
    Send<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.OnEndDrag(data); });
  Hover(pointer, nullptr);
}

void PointerDispatcher::LetGoOfPress(PointerEventData& d) {
  d.eligibleForClick = false;
  PointerEventData data = d;
  data.pressLetGo = true;
  Send<PointerUpHandler>(d.pointerPress, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  // With the press cleared, the later release sends no second up. The pressLetGo flag is set on
  // the copy alone, so later events of this pointer do not carry it.
  d.pointerPress.Reset();
}

void PointerDispatcher::Handle(PointerEvent& event) {
  using Type = PointerEvent::Type;
  if (event.type == Type::Down) {
    // A press still held by this id was never lifted: let it go first.
    if (Pointer* stale = Find(event.pointerId)) {
      // Taken out of the list before its handlers run, so Captured already answers false for the
      // old press.
      Pointer old = std::move(*stale);
      std::erase_if(pointers_,
                    [&](const Pointer& p) { return p.data.pointerId == event.pointerId; });
      Release(old, false);
    }
    const Ref<SceneObject> top = TopAt(event.position);
    // Nothing is stored for this pointer, so its later moves and release are left unconsumed as
    // well.
    if (!top) return;  // not on a control: the game's
    event.consumed = true;
    Pointer p;
    PointerEventData& d = p.data;
    d.pointerId = event.pointerId;
    d.position = d.pressPosition = event.position;
    d.pointerCurrent = top;
    // Enter comes before down, and the takers are looked up afterwards, in the scene as the enter
    // handlers left it.
    Hover(p, top.Get());
    const Ref<SceneObject> down = TakerOf<PointerDownHandler>(top.Get());
    // A control that takes only clicks still holds the press, which lets the release click it.
    d.pointerPress = down ? down : TakerOf<PointerClickHandler>(top.Get());
    d.pointerDrag = TakerOf<DragHandler>(top.Get());
    d.eligibleForClick = true;
    const PointerEventData data = d;
    // Stored before the down is sent, so Captured is true inside that handler.
    pointers_.push_back(std::move(p));
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    return;
  }

  Pointer* found = Find(event.pointerId);
  if (!found) return;
  event.consumed = true;
  Pointer pointer = *found;  // handlers may not touch the list, but keep no pointer into it
  PointerEventData& d = pointer.data;
  d.position = event.position;
  d.delta = event.delta;
  d.pointerCurrent = TopAt(event.position);

  if (event.type == Type::Move) {
    Hover(pointer, d.pointerCurrent.Get());
    // Straight distance from the press point, not the path travelled: with a threshold of 10, a
    // press at (100, 100) starts its drag at (106, 108).
    const bool past = glm::distance(d.position, d.pressPosition) >= dragThreshold_;
    // Begins once, and the same Move then also sends OnDrag. When one object takes both press and
    // drag, the press is kept and a release over it can still click.
    if (d.pointerDrag && !d.dragging && past) {
      d.dragging = true;
      // Dragging something else than what was pressed (a list under a button): no click.
      if (d.pointerPress != d.pointerDrag) LetGoOfPress(d);
      const PointerEventData data = d;
      Send<DragHandler>(d.pointerDrag, [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
    // Covers a press that no drag has taken over. The marker must be on the object that took the
    // press; its parents are not asked.
    if (past && d.pointerPress && d.pointerPress != d.pointerDrag &&
        Takes<DragCancelsPress>(*d.pointerPress.Get()))
      LetGoOfPress(d);
    if (d.dragging) {
      const PointerEventData data = d;
      Send<DragHandler>(d.pointerDrag, [&](DragHandler& h) { h.OnDrag(data); });
    }
    if (Pointer* still = Find(event.pointerId)) *still = std::move(pointer);
    return;
  }

  // The entry goes before the handlers run, while the local copy carries the state they need. Only
  // an Up may click; any other ending still sends the up, the end of a drag and the exits.
  std::erase_if(pointers_, [&](const Pointer& p) { return p.data.pointerId == event.pointerId; });
  Release(pointer, event.type == Type::Up);
}

}  // namespace engine
