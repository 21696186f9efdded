/*
 * Keeps the ball progress as one integer in the scene's settings store. A value never written
 * reads as 0, like a negative one.
 */
#include "screens/BallProgress.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

int BallProgress::Read(engine::Scene& scene) {
  const int stored = scene.Settings().GetInt(BALL_PROGRESS, 0);
  if (stored < 0) {
    engine::LogWarning("stored {} {} is negative; reading 0", BALL_PROGRESS, stored);
    return 0;
  }
  return stored;
}

void BallProgress::Write(engine::Scene& scene, int progress) {
  scene.Settings().SetInt(BALL_PROGRESS, progress);
}
