/*
 * Ties the level's result events to the result panels: setup subscribes once to win and loss, and
 * either handler opens its panel before setting off the finish effects. The connections stay in
 * members because their callbacks capture this panel.
 */
#include "screens/PlayingPanel.h"

#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "screens/LosePanel.h"
#include "screens/WinPanel.h"
#include "ui/PanelManager.h"

void PlayingPanel::OnInit() {
  LevelManager* level = LevelManager::Instance();
  if (!level) {
    engine::LogWarning("PlayingPanel: no level manager; the result screens will not open");
    return;
  }
  levelWin = level->OnLevelWin.Subscribe([this](const LevelEvent&) { OnLevelWin(); });
  levelLose = level->OnLevelLose.Subscribe([this](const LevelEvent&) { OnLevelLose(); });
}

void PlayingPanel::OnLevelWin() {
  Nuboworks::Panels::PanelManager::Open<WinPanel>();
  PlayFinishParticles();
}

void PlayingPanel::OnLevelLose() {
  Nuboworks::Panels::PanelManager::Open<LosePanel>();
  PlayFinishParticles();
}

void PlayingPanel::PlayFinishParticles() {
  for (const auto& particles : FinishParticles) {
    // An entry whose handle resolves to nothing is skipped, so the rest still play.
    if (engine::ParticleSystem* system = particles.Get()) system->Play();
  }
}
