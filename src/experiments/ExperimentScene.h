#pragma once
// The cohort machinery as the game scene holds it: the manager, the switch record with its start
// values, and one component of every experiment, each carrying the cohort named after its
// feature (the names the publisher's cohort list offers).

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// Adds an "ABTests" object to the scene's root and returns it. Call before the scene's first
// frame, so that every experiment applies itself before the start-up cohort change.
engine::SceneObject& AddExperiments(engine::Scene& scene);
