#pragma once
// The ad-free time offer on the waiting screen: a card under the level bar with the running
// timer, the three offers, the counter view with its next-ad button, the loading view and the
// clock icon that flies into the timer. It is a child of the start screen, so it opens and
// closes with it; outside its cohort it closes itself.

namespace engine {
class SceneObject;
}  // namespace engine

class UpfrontFSPanel;

namespace content {

class UpfrontFSPrefab {
 public:
  UpfrontFSPrefab() = delete;

  // Button names: what a player looks for.
  static constexpr const char* kWatchAdsS = "Watch Ads S";
  static constexpr const char* kWatchAdsM = "Watch Ads M";
  static constexpr const char* kWatchAdsL = "Watch Ads L";
  static constexpr const char* kNextAd = "Next Ad";
  static constexpr const char* kTimeIcon = "Time Icon";

  // Built into the start screen's object, once that is active.
  static UpfrontFSPanel& Add(engine::SceneObject& startScreen);
};

}  // namespace content
