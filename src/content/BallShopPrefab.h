#pragma once
// The ball shop's parts of the screens, for the 1080x1920 canvas: the shop button on the start
// screen, the shop itself (the balls paged in a carousel, the progress bar, the bonus video, the
// close button) with the preview corner of the world its camera looks at, and the reward panel
// that opens over the win screen. Each part reads the ball skins switch itself.

namespace engine {
class SceneObject;
}

namespace content {

class BallShopPrefab {
 public:
  BallShopPrefab() = delete;

  // Names a player looks for.
  static constexpr const char* kShopButton = "Ball Shop";
  static constexpr const char* kShopClose = "Shop Close";
  static constexpr const char* kShopVideo = "Shop Bonus";
  static constexpr const char* kRewardVideo = "Ball Bonus";
  static constexpr int kBallsPerPage = 3;
  // Far above the course, where nothing else is drawn.
  static constexpr float kPreviewHeight = 60.0f;
  static constexpr int kPreviewPriority = 50;

  // Adds the parts to the screens' canvas, which already holds the start and the win screens.
  static void Build(engine::SceneObject& canvas);
};

}  // namespace content
