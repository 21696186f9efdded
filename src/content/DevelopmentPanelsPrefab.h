#pragma once
// The testers' panels of a development build, on the screens' canvas: the cohort panel (reached
// by the "A/B" button at the left edge) with its list of cohorts, and two hidden tools, each
// opened and closed by a press held for a few seconds on a corner of the screen: the frame rate
// (top right) and the debug console of the newest log lines (bottom right, just above the banner;
// also closed by its button). Nothing of it is built in any other build.

#include <string_view>

namespace engine {
class SceneObject;
}

namespace content {

class DevelopmentPanelsPrefab {
 public:
  DevelopmentPanelsPrefab() = delete;

  // Names a tester (or a test) finds them by.
  static constexpr std::string_view kRootName = "Development Tools";
  static constexpr std::string_view kCohortButtonName = "A/B Tests Button";
  static constexpr std::string_view kFrameRateCornerName = "Frame Rate Corner";
  static constexpr std::string_view kConsoleCornerName = "Console Corner";

  static void Build(engine::SceneObject& canvas);
};

}  // namespace content
