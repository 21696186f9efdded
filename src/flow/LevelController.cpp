/*
 * Reacts to level and cohort events by driving generation, score, progress and publisher reports.
 * OnEnable subscribes one handler per event and OnDisable drops them all. The handlers look up the
 * managers and the SDK again on every call and skip the work that needs an absent one, so no
 * pointer is kept between events.
 */
#include "flow/LevelController.h"

#include <string>

#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "gameplay/ScoreManager.h"
#include "generation/LevelGenerationManager.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"

namespace {

// Without a score manager the report carries 0.
int CurrentScore() {
  const ScoreManager* score = ScoreManager::Instance();
  return score ? score->Score() : 0;
}

void ResetScore() {
  if (ScoreManager* score = ScoreManager::Instance()) score->SetScore(0);
}

}  // namespace

void LevelController::OnStart() {
  GetScene().GetClock().SetTargetFrameRate(TARGET_FRAME_RATE);
  // Frames are paced by the target rate, not by the display.
  if (engine::Renderer* renderer = engine::Renderer::Of(GetScene()))
    renderer->Settings().vsync = false;
}

// The managers are looked up only at this moment: one created later is not followed until the
// component is enabled again. The two lookups are independent, so a missing one does not stop the
// other's subscriptions.
void LevelController::OnEnable() {
  if (LevelManager* levels = LevelManager::Instance()) {
    // The handlers capture this, so the connections must be dropped before the component goes
    // away.
    onLevelInit = levels->OnLevelInit.Subscribe([this](const LevelEvent& e) { OnLevelInit(e); });
    onLevelAwake = levels->OnLevelAwake.Subscribe([this](const LevelEvent& e) { OnLevelAwake(e); });
    onLevelStart = levels->OnLevelStart.Subscribe([this](const LevelEvent& e) { OnLevelStart(e); });
    onLevelWin = levels->OnLevelWin.Subscribe([this](const LevelEvent& e) { OnLevelWin(e); });
    onLevelLose = levels->OnLevelLose.Subscribe([this](const LevelEvent& e) { OnLevelLose(e); });
    onLevelComplete =
        levels->OnLevelComplete.Subscribe([this](const LevelEvent& e) { OnLevelComplete(e); });
  } else {
    engine::LogWarning("level controller: no level manager; levels are not generated");
  }
  if (ABTestsManager* cohorts = ABTestsManager::Instance()) {
    onCohortChangeEnd = cohorts->CohortChangeEnd.Subscribe([this] { OnCohortChangeEnd(); });
  } else {
    engine::LogWarning("level controller: no cohort manager; cohort changes are not followed");
  }
}

// The connections disconnect safely whether or not the managers are still there.
void LevelController::OnDisable() {
  onLevelInit.Disconnect();
  onLevelAwake.Disconnect();
  onLevelStart.Disconnect();
  onLevelWin.Disconnect();
  onLevelLose.Disconnect();
  onLevelComplete.Disconnect();
  onCohortChangeEnd.Disconnect();
}

void LevelController::OnApplicationQuit() {
  const LevelManager* levels = LevelManager::Instance();
  // Only a level in play is reported, so quitting between levels adds no lost game.
  if (levels && levels->IsPlaying()) ReportGameFinished(false, levels->Level());
}

void LevelController::OnLevelInit(const LevelEvent& level) {
  // Done before the generation check, so the progress returns to 0 even when no level can be
  // generated.
  if (LevelManager* levels = LevelManager::Instance()) levels->SetProgress(0.0f);
  LevelGenerationManager* generation = LevelGenerationManager::Instance();
  if (!generation) {
    engine::LogWarning("level controller: no level generation manager; level {} not generated",
                       level.Level);
    return;
  }
  generation->GenerateLevel(level.Level);
}

void LevelController::OnLevelAwake(const LevelEvent&) {}

void LevelController::OnLevelStart(const LevelEvent& level) {
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene()))
    sdk->OnGameStarted(std::to_string(level.Level));
}

void LevelController::OnLevelWin(const LevelEvent& level) {
  ReportGameFinished(true, level.Level);
}

void LevelController::OnLevelLose(const LevelEvent& level) {
  ReportGameFinished(false, level.Level);
}

void LevelController::OnLevelComplete(const LevelEvent& level) {
  // A level that was not lost leaves the score alone here, so it carries over into the next level
  // unless the switch below is on.
  if (level.IsLost()) ResetScore();
  // Independently of the result: the tubes cohort starts every level from nothing.
  const ABSettings* settings = ABSettings::Instance();
  if (settings && settings->TubesFinish) ResetScore();
  if (LevelGenerationManager* generation = LevelGenerationManager::Instance()) {
    // The generation manager may have no generator, in which case there is nothing to clear.
    if (auto* generator = generation->Generator()) generator->Clear();
  }
}

void LevelController::OnCohortChangeEnd() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) return;
  // The two cases differ because a level in play can be restarted, while one that is not being
  // played is completed to move the cycle on.
  if (levels->IsPlaying()) {
    levels->RestartLevel();
  } else {
    levels->CompleteLevel();
  }
}

void LevelController::ReportGameFinished(bool levelComplete, int level) {
  engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene());
  if (!sdk) return;
  // The score is read at the moment of the report, so a reset that ran earlier would be sent as 0.
  // The SDK takes the level number as text.
  sdk->OnGameFinished(levelComplete, static_cast<float>(CurrentScore()), std::to_string(level));
}
