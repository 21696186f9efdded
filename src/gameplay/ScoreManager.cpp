/*
 * Keeps the best score level with the running score and announces changes to both. Rises pass
 * through SetBestScore, which writes the settings before raising its event; loading at creation
 * takes the same path.
 */
#include "gameplay/ScoreManager.h"

#include "platform/storage/SettingsStore.h"

void ScoreManager::SetScore(int value) {
  score = value;
  if (score > bestScore) SetBestScore(score);
  OnScoreChange.Raise();
}

void ScoreManager::ForgetBestScore() {
  // Assigned directly, since SetBestScore ignores a drop to 0.
  bestScore = 0;
  OnBestScoreChange.Raise();
}

void ScoreManager::SetBestScore(int value) {
  if (value <= bestScore) return;
  bestScore = value;
  GetScene().Settings().SetInt(kBestScoreKey, bestScore);
  OnBestScoreChange.Raise();
}

void ScoreManager::OnCreate() {
  SceneSingleton<ScoreManager>::OnCreate();
  Initialize();
}

void ScoreManager::Initialize() {
  // A stored value that is not an integer reads as the default, 0.
  SetBestScore(GetScene().Settings().GetInt(kBestScoreKey, 0));
}
