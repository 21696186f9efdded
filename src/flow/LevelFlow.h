#pragma once
// The level flow as the game scene holds it: the score, the level pipeline fed from the authored
// templates (assets/levels), and the level controller that makes and clears a level at every
// turn of the level cycle. The cohort picks which of the three providers (control, cups on the
// pole, boss levels) the pipeline draws from, from the first completed level on.

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// Adds the score and the controller to `managers` and the pipeline as an object of its own. Call
// after the level manager and the cohort manager exist, before the scene's first frame.
void AddLevelFlow(engine::Scene& scene, engine::SceneObject& managers);
