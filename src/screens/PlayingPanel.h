#pragma once
// The overlay while the level is played: the level's win or loss opens the win or lose screen
// and sets off the finish particles.

#include <vector>

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class ParticleSystem;
}

class PlayingPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data, played in this order.
  std::vector<engine::Ref<engine::ParticleSystem>> FinishParticles;

  void OnInit() override;

 private:
  void OnLevelWin();
  void OnLevelLose();
  void PlayFinishParticles();

  engine::ScopedConnection levelWin;
  engine::ScopedConnection levelLose;
};
