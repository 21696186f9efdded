#pragma once
// Removes a one-off effect once none of the particle systems in its tree has anything left to
// show, so that bursts played during a level do not pile up.

#include "platform/scene/Component.h"

class DestroyWhenParticlesEnd : public engine::Component {
 public:
  // Runs after every system's first frame (they start playing then), so a fresh burst is alive.
  void OnUpdate() override;
};
