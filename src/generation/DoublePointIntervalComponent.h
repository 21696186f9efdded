#pragma once
// Carries the authored interval of a piece whose markers are not found by name.

#include "generation/DoublePointInterval.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class DoublePointIntervalComponent : public engine::Component {
 public:
  // The chaining rule's interval of a new piece: the authored one when the piece carries one
  // with a pivot, else one built from the piece's own transform.
  static DoublePointInterval IntervalOf(engine::SceneObject& piece) {
    if (const auto* authored = piece.GetComponent<DoublePointIntervalComponent>();
        authored && authored->Interval().Pivot()) {
      return authored->Interval();
    }
    return DoublePointInterval(piece.GetTransform());
  }

  DoublePointInterval& Interval() { return interval; }
  const DoublePointInterval& Interval() const { return interval; }
  void SetInterval(const DoublePointInterval& value) { interval = value; }

 private:
  DoublePointInterval interval;  // no pivot until authored
};
