#pragma once
// A development panel: the frame rate, in frames of real time per second, measured over half a
// second at a time so that the number can be read.

#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class TextLabel;
}

class FrameRatePanel : public Nuboworks::Panels::NuboPanel {
 public:
  static constexpr float kSampleSeconds = 0.5f;

  // Scene data.
  engine::Ref<engine::TextLabel> FrameRateText;

  // The last reading; 0 until the first sample is complete.
  float FramesPerSecond() const { return framesPerSecond; }

  void OnOpen() override;
  void PanelUpdate() override;

 private:
  void Show();

  int frames = 0;
  float seconds = 0;
  float framesPerSecond = 0;
};
