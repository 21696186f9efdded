/*
 * Counts frames and real seconds until a sample is long enough, then shows their quotient and
 * starts afresh.
 */
#include "screens/FrameRatePanel.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/scene/Time.h"
#include "platform/ui/TextLabel.h"

void FrameRatePanel::OnOpen() {
  frames = 0;
  seconds = 0;
  framesPerSecond = 0;
  Show();
}

void FrameRatePanel::PanelUpdate() {
  ++frames;
  seconds += engine::Time::RealDeltaTime();
  if (seconds < kSampleSeconds) return;
  // Divides by the time really gathered, not the nominal half second: 31 frames in 0.52 s give
  // 59.6, shown as 60.
  framesPerSecond = static_cast<float>(frames) / seconds;
  frames = 0;
  seconds = 0;
  Show();
}

void FrameRatePanel::Show() {
  engine::TextLabel* label = FrameRateText.Get();
  if (!label) return;
  label->SetText(framesPerSecond > 0 ? fmt::format("{} FPS", std::lround(framesPerSecond))
                                     : std::string("-- FPS"));
}
