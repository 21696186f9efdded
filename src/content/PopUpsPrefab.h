#pragma once
// The floating texts of the game ("+30" over a scoring ball, big words across the screen): an
// overlay canvas over the screens whose pop-ups never take a touch, and the pop-up manager and
// effects manager's templates that fill it. Needs the effects manager in the scene first.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

class PopUpsPrefab {
 public:
  PopUpsPrefab() = delete;

  static engine::SceneObject& Build(engine::Scene& scene);
};

}  // namespace content
