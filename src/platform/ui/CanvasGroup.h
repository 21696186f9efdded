#pragma once
// Fades a whole branch of a canvas at once: its alpha multiplies the colour of every control
// drawn at and below its object, so a tween or a clip fades one value instead of each control.

#include "platform/scene/Component.h"
#include "platform/tween/Fadable.h"
#include "platform/ui/GroupAlpha.h"

namespace engine {

class CanvasGroup : public Component, public Fadable, public GroupAlpha {
 public:
  float Alpha() const override { return alpha_; }
  // Clamped to 0..1; a value that is not a number is ignored, with a log line.
  void SetAlpha(float alpha) override;
  float GroupOpacity() const override { return alpha_; }

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
