/*
 * Turns queued raw touches and mouse input into one state per frame: touches, button flags and
 * pointer events. DeliverInput drops finished touches, resets the per-frame marks, applies the
 * queue until an event has to wait, and then raises the events through Routing and after that
 * through Pointer. A waiting event stays at the front and holds back everything behind it, which
 * keeps the order. touches_ and tracked_ must grow and shrink together, since one index serves
 * both.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/ScreenMetrics.h"

namespace engine {
namespace {

// The mouse's touch, in a range no platform finger id uses.
constexpr std::int64_t kMouseFinger = INT64_MIN + 1;

// Guards the three-element button arrays. QueueMouseButton drops other numbers, so Apply can index
// without checking again.
bool ValidButton(int button) {
  return button >= 0 && button < 3;
}

}  // namespace

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    LogWarning("touch {} asked for, {} down", index, TouchCount());
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

bool Input::MouseButton(int button) const {
  return ValidButton(button) && held_[button];
}

bool Input::MouseButtonDown(int button) const {
  return ValidButton(button) && down_[button];
}

bool Input::MouseButtonUp(int button) const {
  return ValidButton(button) && up_[button];
}

void Input::SetDpi(float reported) {
  dpi_ = SaneDpi(reported);
}

void Input::QueueTouch(std::int64_t platformFinger, TouchPhase phase, const glm::vec2& position) {
  if (phase == TouchPhase::Stationary) return;  // not an event
  Raw raw{};
  raw.kind = Raw::Kind::Touch;
  raw.finger = platformFinger;
  raw.phase = phase;
  raw.position = position;
  queue_.push_back(raw);
}

void Input::QueueMouseMove(const glm::vec2& position) {
  Raw raw{};
  raw.kind = Raw::Kind::MouseMove;
  raw.position = position;
  queue_.push_back(raw);
}

void Input::QueueMouseButton(int button, bool pressed, const glm::vec2& position) {
  if (!ValidButton(button)) return;
  Raw raw{};
  raw.kind = Raw::Kind::MouseButton;
  raw.button = button;
  raw.pressed = pressed;
  raw.position = position;
  queue_.push_back(raw);
}

// A tap queued whole between two frames takes three calls: the first applies Began and leaves
// Ended waiting, the second clears beganThisFrame and applies Ended, and the third removes the
// touch.
void Input::DeliverInput() {
  // What ended last frame is gone; what is still down has not moved yet this frame.
  for (std::size_t i = touches_.size(); i-- > 0;) {
    // Going backwards, an erase shifts none of the indices still to be visited.
    const TouchPhase p = touches_[i].phase;
    if (p == TouchPhase::Ended || p == TouchPhase::Cancelled) {
      touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
      tracked_.erase(tracked_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (std::size_t i = 0; i < touches_.size(); ++i) {
    touches_[i].phase = TouchPhase::Stationary;
    touches_[i].deltaPosition = glm::vec2(0.0f);
    tracked_[i].beganThisFrame = false;
  }
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  events_.clear();

  while (!queue_.empty()) {
    if (!Apply(queue_.front())) break;  // the rest waits for the next frame, in order
    queue_.pop_front();
  }
  Route();
  for (const PointerEvent& e : events_)
    Pointer.Raise(e);
}

void Input::Route() {
  for (PointerEvent& e : events_) {
    // A touch that ended this frame is still listed until the next DeliverInput, so its Up or
    // Cancel finds it here.
    auto touch = std::find_if(touches_.begin(), touches_.end(),
                              [&](const Touch& t) { return t.fingerId == e.pointerId; });
    if (touch == touches_.end()) continue;
    // An earlier claim marks the event before the handlers run, while for a Down the claim is read
    // after they have run. The events are changed in place, so Pointer's listeners see the same
    // marks.
    if (e.type != PointerEvent::Type::Down && touch->claimed) e.consumed = true;
    Routing.Raise(e);
    if (e.type == PointerEvent::Type::Down) touch->claimed = e.consumed;
  }
}

bool Input::Apply(const Raw& raw) {
  switch (raw.kind) {
    case Raw::Kind::Touch:
      return ApplyTouch(raw.finger, raw.phase, raw.position);
    case Raw::Kind::MouseMove:
      mousePosition_ = raw.position;
      if (mouseAsTouch_ && held_[kLeftButton])
        ApplyTouch(kMouseFinger, TouchPhase::Moved, raw.position);
      return true;
    case Raw::Kind::MouseButton: {
      const int b = raw.button;
      if (!raw.pressed && down_[b]) return false;  // pressed this very frame: release next frame
      // Released this very frame: the new press waits, so a button is never both down and up in
      // one frame.
      if (raw.pressed && up_[b]) return false;
      // ApplyTouch would refuse to lift a touch that began this frame. Asking before held_ and up_
      // change keeps the button and its touch in step.
      if (mouseAsTouch_ && b == kLeftButton && !raw.pressed) {
        const int i = IndexOf(kMouseFinger);
        if (i >= 0 && tracked_[static_cast<std::size_t>(i)].beganThisFrame) return false;
      }
      mousePosition_ = raw.position;
      if (raw.pressed == held_[b]) return true;  // no change
      held_[b] = raw.pressed;
      (raw.pressed ? down_ : up_)[b] = true;
      if (mouseAsTouch_ && b == kLeftButton)
        ApplyTouch(kMouseFinger, raw.pressed ? TouchPhase::Began : TouchPhase::Ended, raw.position);
      return true;
    }
  }
  return true;
}

bool Input::ApplyTouch(std::int64_t finger, TouchPhase phase, const glm::vec2& position) {
  const int i = IndexOf(finger);
  if (phase == TouchPhase::Began) {
    if (i >= 0) {
      const TouchPhase current = touches_[static_cast<std::size_t>(i)].phase;
      // Lifted and down again between two frames: the new touch starts next frame.
      if (current == TouchPhase::Ended || current == TouchPhase::Cancelled) return false;
      return true;  // already down
    }
    Touch t;
    t.fingerId = FreeFingerId();
    t.position = position;
    t.phase = TouchPhase::Began;
    touches_.push_back(t);
    tracked_.push_back({finger, true});
    Emit(PointerEvent::Type::Down, t, glm::vec2(0.0f));
    return true;
  }
  if (i < 0) return true;  // not down: nothing to move or lift
  auto& t = touches_[static_cast<std::size_t>(i)];
  // Already lifted this frame, so this event waits. If no new touch of the finger comes before it,
  // it is dropped next frame, when the finger is no longer found.
  if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) return false;
  if (phase == TouchPhase::Moved) {
    const glm::vec2 delta = position - t.position;
    if (delta == glm::vec2(0.0f)) return true;
    // Moves within a frame add up: from x 10 to 13 to 18 the touch shows a delta of 8, while the
    // two events carry 3 and 5.
    t.deltaPosition += delta;
    t.position = position;
    // Began outlasts a move in the same frame; otherwise readers of the phase would miss the touch
    // coming down.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
    Emit(PointerEvent::Type::Move, t, delta);
    return true;
  }
  // Ended or cancelled: a touch must be seen down for one frame first.
  if (tracked_[static_cast<std::size_t>(i)].beganThisFrame) return false;
  // The last stretch of movement travels with the Up or Cancel itself; no separate Move is emitted
  // for it.
  const glm::vec2 delta = position - t.position;
  t.deltaPosition += delta;
  t.position = position;
  t.phase = phase;
  Emit(phase == TouchPhase::Ended ? PointerEvent::Type::Up : PointerEvent::Type::Cancel, t, delta);
  return true;
}

// Gives the lowest id not in the list: with 0 and 2 taken, 1. A touch that ended this frame still
// holds its id, so no two touches in one frame's events share one.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(),
                                  [&](const Touch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

int Input::IndexOf(std::int64_t platformFinger) const {
  for (std::size_t i = 0; i < tracked_.size(); ++i) {
    if (tracked_[i].platformFinger == platformFinger) return static_cast<int>(i);
  }
  return -1;
}

// Copies the touch's position as it is now, so callers update the touch first. `consumed` starts
// false and is settled in Route.
void Input::Emit(PointerEvent::Type type, const Touch& touch, const glm::vec2& delta) {
  events_.push_back({type, touch.fingerId, touch.position, delta});
}

}  // namespace engine
