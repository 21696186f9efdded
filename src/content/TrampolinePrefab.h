#pragma once
// A trampoline, its root on the ground at the throw origin: a trigger volume over the mat that
// players bounce off, a round mat on a frame (the ring the polish cohort wobbles), short legs and
// a burst of particles.
//
// Fields (all optional): name, radius, height (of the mat above the ground), triggerHeight,
// matColor, frameColor, particleColor.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class TrampolinePrefab {
 public:
  TrampolinePrefab() = delete;

  static engine::Template Build(const nlohmann::json& data);
};

}  // namespace content
