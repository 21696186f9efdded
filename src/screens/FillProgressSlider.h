#pragma once
// The level progress as a bar that fills; reaching the end raises onFilled.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "screens/ProgressSlider.h"

namespace engine {
class Slider;
}

namespace Hypercasual::Core {

class FillProgressSlider : public ProgressSlider {
 public:
  // Scene data.
  engine::Ref<engine::Slider> slider;
  engine::Event<> onFilled;

  float Fill() const { return fill; }
  // Clamped to 0..1 (not a number reads as 0, logged), shown on the bar; onFilled at 1.
  void SetFill(float value);

 private:
  float fill = 0.75f;
};

}  // namespace Hypercasual::Core
