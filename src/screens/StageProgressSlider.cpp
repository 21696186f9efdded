/*
 * Builds a row of images and shows a fill value by giving the first ones a higher alpha than the
 * rest. Building leaves the row dim whatever the fill is, so a fill has to be set after it to be
 * seen.
 */
#include "screens/StageProgressSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace Hypercasual::Core {

StageProgressSlider::StageProgressSlider() {
  indicators.reserve(8);
}

void StageProgressSlider::SetIndicatorAlpha(engine::UiImage& image, int alpha) {
  // Alpha is configured in bytes and the image takes 0..1: 128 becomes about 0.502 and 192 about
  // 0.753.
  image.SetAlpha(static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f);
}

int StageProgressSlider::LitCount() const {
  const int count = static_cast<int>(indicators.size());
  // With ten indicators a fill of 0.695 gives 7.05 and lights 7, where 6.95 would light 6. In a
  // long row the added hundredth can pass the end, hence the clamp.
  const int lit = static_cast<int>((fill + 0.01f) * static_cast<float>(count));
  return std::clamp(lit, 0, count);
}

void StageProgressSlider::SetFill(float value) {
  // Tested first because clamp lets NaN through, and casting it to int is undefined.
  if (std::isnan(value)) {
    engine::LogWarning("StageProgressSlider: fill {} read as 0", value);
    value = 0.0f;
  }
  fill = std::clamp(value, 0.0f, 1.0f);
  const int lit = LitCount();
  for (int i = 0; i < static_cast<int>(indicators.size()); ++i) {
    if (engine::UiImage* image = indicators[static_cast<std::size_t>(i)].Get())
      SetIndicatorAlpha(*image, i < lit ? indicatorAlhpaMax : indicatorAlhpaMin);
  }
}

void StageProgressSlider::Initialize() {
  engine::RectTransform* container = indicatorsContainer.Get();
  if (!container) {
    engine::LogWarning("StageProgressSlider: no indicators container; nothing to build");
    return;
  }
  engine::SceneObject& parent = container->Object();
  // Counting down keeps the remaining indices valid even if destroying a child shortens the list,
  // and ends correctly for an unsigned index.
  for (std::size_t i = parent.ChildCount(); i-- > 0;)
    GetScene().Destroy(parent.Child(i));
  indicators.clear();
  for (int i = 0; i < kIndicatorCount; ++i) {
    engine::SceneObject& made = GetScene().Instantiate(indicatorTemplate, &parent);
    engine::UiImage* image = made.GetComponent<engine::UiImage>();
    if (!image) image = &made.AddComponent<engine::UiImage>();
    SetIndicatorAlpha(*image, indicatorAlhpaMin);
    indicators.emplace_back(image);
  }
}

}  // namespace Hypercasual::Core
