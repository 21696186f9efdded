#pragma once
// What a component can take from the pointer: one small interface per kind of event, so that an
// event goes to the nearest object that takes that kind.
//
// Down, up, click and the drags start at the top-most raycast-target control under the pointer
// and go up its parents to the nearest object with an active, enabled component taking that
// kind; every such component on that object gets it. Up goes to whatever took the down; a click
// when the pointer is released over what it came down on (the click's taker); a drag begins once
// the pointer has moved the drag threshold from where it came down, and if the drag's taker is
// not the press's, the press is let go (up, and no click); a press whose taker is marked
// DragCancelsPress is let go the same way once past the threshold, even when nothing takes the
// drag. Enter and exit go to every object
// between the control under the pointer and the root as the pointer comes onto or leaves it,
// with no bubbling; a lifted touch leaves everything. All are raised at the input step of the
// frame.

#include "platform/ui/PointerEventData.h"

namespace engine {

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// Takes drags: begin once, then each move, then end once when the pointer goes up.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

// A marker for controls whose press is no tap once the pointer has moved the drag threshold: the
// press is let go then (an up with pressLetGo set, and no click), as a phone's buttons do.
class DragCancelsPress {
 public:
  virtual ~DragCancelsPress() = default;
};

}  // namespace engine
