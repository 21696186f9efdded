#pragma once
// The level progress as a row of indicators: as many light up as the fill reaches (a hundredth
// is added first, so a fill just short of a step still shows it).

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "screens/ProgressSlider.h"

namespace engine {
class RectTransform;
class UiImage;
}  // namespace engine

namespace Hypercasual::Core {

class StageProgressSlider : public ProgressSlider {
 public:
  static constexpr int kIndicatorCount = 10;

  StageProgressSlider();

  // Scene data.
  engine::Ref<engine::RectTransform> indicatorsContainer;
  engine::Template indicatorTemplate;  // an object with an image
  int indicatorAlhpaMin = 128;
  int indicatorAlhpaMax = 192;

  const std::vector<engine::Ref<engine::UiImage>>& Indicators() const { return indicators; }
  void SetIndicators(std::vector<engine::Ref<engine::UiImage>> images) {
    indicators = std::move(images);
  }

  float Fill() const { return fill; }
  // Clamped to 0..1 (not a number reads as 0, logged); then lights the indicators.
  void SetFill(float value);
  // How many indicators the fill lights.
  int LitCount() const;

  // Replaces the container's children by ten indicators made from the template, all dim.
  void Initialize() override;

 private:
  static void SetIndicatorAlpha(engine::UiImage& image, int alpha);

  std::vector<engine::Ref<engine::UiImage>> indicators;
  float fill = 0.75f;
};

}  // namespace Hypercasual::Core
