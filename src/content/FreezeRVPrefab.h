#pragma once
// The freeze offer of a level: its button over the game (a canvas of its own, above the screens
// so that it takes the touch before the throw does), the camera view that shows the leading bot,
// and the FreezeRV that runs them. The offer removes itself outside its cohort.

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

class FreezeRVPrefab {
 public:
  FreezeRVPrefab() = delete;

  // The button's object: what a player looks for.
  static constexpr const char* kButtonName = "Freeze";
  // Over every screen but none of the prompts.
  static constexpr int kSortingOrder = 5;
  // Above and behind the leader, looking at it.
  static constexpr int kViewPriority = 20;

  static engine::SceneObject& Add(engine::SceneObject& level);
};

}  // namespace content
