#pragma once
// Sits on a scrolling element (a carousel, a draggable panel) and decides from the first movement
// of a press whether it is the element's gesture (a horizontal swipe, say) or a press meant for
// the controls inside. A press counts when it lands on the capturer's object or anything below
// it, buttons included, so a swipe can start anywhere on the element.
//
// A still press waits: the decision falls at the first late step in which the pointer has moved
// from where it came down. A movement within dAngle degrees of the capture direction and longer
// than captureMagnitude makes it Active (attempt end true, then gesture start, which blocks every
// IEventBlocker below); a movement in another direction, or a release before any, declines it
// (attempt end false). A capturer inside another one goes first: while it is still deciding the
// outer one waits, and when it takes the press the outer one declines. Positions are screen pixels:
// the screen is the world of an overlay canvas. Each notification is raised as its event, then
// given to every IGestureHandler of the nearest object, from this one up, that has any. Blocked
// controls are unblocked at the end of the frame in which the gesture ends.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "ui/IGestureHandler.h"

namespace engine {
class Canvas;
struct PointerEvent;
}  // namespace engine

namespace Nuboworks::Panels {

enum class GestureType : std::int32_t { Horizontal = 0, Vertical = 1, Any = 2, DontCapture = 3 };
enum class GestureState : std::int32_t { Possible = 0, Active = 1, NotPossible = 2 };

class NuboGestureCapturer : public engine::Component, public IGestureHandler {
 public:
  static constexpr float MIN_CLICK_DISTANCE = 0.2f;

  // Scene data.
  GestureType CaptureType = GestureType::Horizontal;
  float dAngle = 30.0f;           // degrees either side of the capture direction
  float captureMagnitude = 0.1f;  // world units (pixels) the pointer must move

  engine::Event<> OnGestureAttemptBegin;
  engine::Event<bool> OnGestureAttemptEnd;
  engine::Event<> OnGestureStart;
  engine::Event<> OnGestureEnd;

  Panels::GestureState GestureState() const { return gestureState; }
  bool IsClickPossible() const { return isClickPossible; }
  const glm::vec2& Offset() const { return offset; }
  int PointerId() const { return pointerId; }
  // Where the pointer is now: its touch, or the mouse when it has none.
  glm::vec2 GetWorldInputPosition() const;

  // The platform's press and release of the pointer (the capturer hears them itself).
  void OnPointerDown(int pointer);
  void OnPointerUp();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void HandlePointer(const engine::PointerEvent& event);
  bool LandsOnThis(const glm::vec2& screen) const;
  bool PointerHeld() const;
  // The most any capturer below this one claims of this pointer: Active, Possible, else
  // NotPossible.
  Panels::GestureState InnerClaim() const;
  void RaiseAttemptBegin();
  void RaiseAttemptEnd(bool result);
  void RaiseGestureStart();
  void RaiseGestureEnd();
  template <class Call>
  void Deliver(Call&& call);
  void Block();
  void Unblock();
  engine::Routine UnblockAtEndOfFrame();

  Panels::GestureState gestureState = Panels::GestureState::NotPossible;
  glm::vec2 startDragPosition{0.0f};
  glm::vec2 startLocalPosition{0.0f};
  glm::vec2 offset{0.0f};
  bool isClickPossible = false;
  int pointerId = -1;
  engine::Ref<engine::Canvas> parentCanvas;
  std::vector<engine::Ref<engine::Component>> blocked;
  engine::ScopedConnection pointerConnection;
};

}  // namespace Nuboworks::Panels
