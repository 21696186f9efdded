#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle (stretched from the start
// to the value's place) and an optional handle; while interactable, pressing and dragging set it
// from where the pointer is along the fill's area (the fill's parent, else the slider's own
// rectangle). Changes of the value raise OnValueChanged (not the ones set without notice).

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace engine {

class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Event<float> OnValueChanged;

  float Value() const { return value_; }
  // Kept within the range (and to whole numbers when asked).
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value's place from 0 (at the minimum) to 1.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // The value is kept within the new range. Non-finite bounds are ignored with a log line.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  RectTransform* FillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEnable() override { ShowValue(); }

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void ShowValue();
  void SetFromPointer(const glm::vec2& screen);
  int Axis() const;
  bool Reversed() const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  bool interactable_ = true;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
};

}  // namespace engine
