/*
 * Keeps one number inside a range and mirrors it into the anchors of the fill and the handle. Each
 * change of the number or its bounds ends in Set, which clamps it, stores it, moves the two parts
 * and only then raises the event, so listeners find the anchors up to date. Pointer input runs the
 * other way: a screen point becomes a fraction of the area's length, then a value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// The bounds are sorted because std::clamp needs low before high and the minimum may exceed the
// maximum. Rounding last cannot leave the range, since whole-number mode rounds the bounds too.
float Slider::Clamp(float value) const {
  float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers_) v = std::round(v);
  return v;
}

float Slider::NormalizedValue() const {
  // Equal bounds would divide by zero. Swapped ones work: from 10 to 0, a value of 7 gives -3 /
  // -10 = 0.3.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  if (!std::isfinite(normalized)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetMinValue(float min) {
  if (!std::isfinite(min)) {
    LogWarning("slider '{}': minimum {} ignored", Name(), min);
    return;
  }
  min_ = wholeNumbers_ ? std::round(min) : min;
  Set(value_, true);
}

void Slider::SetMaxValue(float max) {
  if (!std::isfinite(max)) {
    LogWarning("slider '{}': maximum {} ignored", Name(), max);
    return;
  }
  max_ = wholeNumbers_ ? std::round(max) : max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  if (whole) {
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
  fill_ = fill;
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handle_ = handle;
  ShowValue();
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) {
    LogWarning("slider '{}': value {} ignored", Name(), value);
    return;
  }
  const float v = Clamp(value);
  const bool changed = v != value_;
  value_ = v;
  // Needed even when the value stayed the same, as a moved bound changes its fraction.
  ShowValue();
  if (changed && notify) OnValueChanged.Raise(value_);
}

void Slider::ShowValue() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = fill_.Get()) {
    glm::vec2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
    // At n = 0.3 a reversed fill spans 0.7 to 1.
    lo[axis] = Reversed() ? 1.0f - n : 0.0f;
    hi[axis] = Reversed() ? 1.0f : n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handle_.Get()) {
    glm::vec2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
    lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(const glm::vec2& screen) {
  const RectTransform* area = nullptr;
  for (const RectTransform* part : {fill_.Get(), handle_.Get()}) {
    // The fill's parent wins; the handle's is tried only if that gave no rectangle.
    if (!area && part && part->Object().Parent())
      area = part->Object().Parent()->GetComponent<RectTransform>();
  }
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  const auto local = area->ScreenToLocal(screen);
  if (!local) return;
  const UiRect r = area->Rect();
  const int axis = Axis();
  const float length = r.Size()[axis];
  if (length <= 0) return;
  // Local coordinates start at the pivot, hence the subtraction: on a 200 wide area with a centred
  // pivot, 50 gives (50 + 100) / 200 = 0.75.
  float n = ((*local)[axis] - r.min[axis]) / length;
  if (Reversed()) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (interactable_) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (interactable_) SetFromPointer(data.position);
}

}  // namespace engine
