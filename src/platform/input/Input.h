#pragma once
// The pointer input of one scene: the platform's touches (the mouse's left button counts as one
// touch), the mouse, and the screen's dots per inch.
//
// Raw input is queued as it arrives (from the window, or injected by tests and the simulated
// player) and applied at step 3 of the frame (DeliverInput), so that a whole frame sees one
// state. A touch that comes down and goes up between two frames is seen as Began in one frame and
// Ended in the next: a quick tap is never lost. Add this system before any system that reads it
// in its own DeliverInput.

#include <cstdint>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"
#include "platform/scene/Event.h"
#include "platform/scene/Scene.h"

namespace engine {

class Input : public SceneSystem {
 public:
  static constexpr int kLeftButton = 0;
  static constexpr int kRightButton = 1;
  static constexpr int kMiddleButton = 2;

  // The input of a scene; none when it was not given one.
  static Input* Of(const Scene& scene) { return scene.GetSystem<Input>(); }

  // Touches in the platform's order (the first is the oldest finger still down).
  const std::vector<Touch>& Touches() const { return touches_; }
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Out of range gives an ended touch of finger -1, with a log line.
  Touch GetTouch(int index) const;

  glm::vec2 MousePosition() const { return mousePosition_; }
  // Held now; pressed this frame; released this frame. Buttons 0 (left) to 2 (middle).
  bool MouseButton(int button) const;
  bool MouseButtonDown(int button) const;
  bool MouseButtonUp(int button) const;

  // This frame's pointer changes, in order; also raised one by one through Pointer.
  const std::vector<PointerEvent>& PointerEvents() const { return events_; }
  Event<const PointerEvent&> Pointer;
  // Raised for each of this frame's pointer changes before any of them goes out through Pointer,
  // so that the screen controls see them first and mark the ones they take (consumed). A touch
  // whose Down was taken is claimed (Touch::claimed) and its later events come already marked.
  // The event lives only for the call.
  Event<PointerEvent&> Routing;

  // The screen's dots per inch: 96 when the platform reported nothing usable.
  float Dpi() const { return dpi_; }
  void SetDpi(float reported);

  // Whether the left mouse button also makes a touch (on by default).
  bool MouseClicksAsTouches() const { return mouseAsTouch_; }
  void SetMouseClicksAsTouches(bool enabled) { mouseAsTouch_ = enabled; }

  // Raw input, applied at the next DeliverInput in the order queued. Positions in pixels, y up.
  // platformFinger is the platform's id for the finger (any number, stable while it is down).
  void QueueTouch(std::int64_t platformFinger, TouchPhase phase, const glm::vec2& position);
  void QueueMouseMove(const glm::vec2& position);
  void QueueMouseButton(int button, bool pressed, const glm::vec2& position);
  // A press, move and release as the mouse's left button makes them: what a player with a mouse,
  // or the simulated player, does.
  void InjectPress(const glm::vec2& position) { QueueMouseButton(kLeftButton, true, position); }
  void InjectMove(const glm::vec2& position) { QueueMouseMove(position); }
  void InjectRelease(const glm::vec2& position) { QueueMouseButton(kLeftButton, false, position); }
  std::size_t PendingCount() const { return queue_.size(); }

  void DeliverInput() override;

 private:
  struct Raw {
    enum class Kind { Touch, MouseMove, MouseButton } kind;
    std::int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    int button = 0;
    bool pressed = false;
    glm::vec2 position{0.0f};
  };
  struct Tracked {
    std::int64_t platformFinger;
    bool beganThisFrame;
  };
  void Route();
  // False when the event must wait for the next frame.
  bool Apply(const Raw& raw);
  bool ApplyTouch(std::int64_t finger, TouchPhase phase, const glm::vec2& position);
  int FreeFingerId() const;
  int IndexOf(std::int64_t platformFinger) const;
  void Emit(PointerEvent::Type type, const Touch& touch, const glm::vec2& delta);

  std::deque<Raw> queue_;
  std::vector<Touch> touches_;
  std::vector<Tracked> tracked_;  // parallel to touches_
  std::vector<PointerEvent> events_;
  glm::vec2 mousePosition_{0.0f};
  bool held_[3] = {false, false, false};
  bool down_[3] = {false, false, false};
  bool up_[3] = {false, false, false};
  float dpi_ = 96.0f;
  bool mouseAsTouch_ = true;
};

}  // namespace engine
