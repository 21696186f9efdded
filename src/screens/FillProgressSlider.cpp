/*
 * Stores a fill value kept within 0..1, passes it to the slider and raises an event at the full
 * end.
 */
#include "screens/FillProgressSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"  // Slider.h needs it complete
#include "platform/ui/Slider.h"

namespace Hypercasual::Core {

void FillProgressSlider::SetFill(float value) {
  if (std::isnan(value)) {
    engine::LogWarning("FillProgressSlider: fill {} read as 0", value);
    value = 0.0f;
  }
  fill = std::clamp(value, 0.0f, 1.0f);
  if (engine::Slider* bar = slider.Get()) bar->SetValue(fill);
  // Raised on every call that ends at 1, so SetFill(1) twice raises it twice.
  if (fill >= 1.0f) onFilled.Raise();
}

}  // namespace Hypercasual::Core
