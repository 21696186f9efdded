/*
 * Moves a level through its states and raises an event at each change, while the level tracker
 * keeps the number. A won level advances only when CompleteLevel, or quitting, finds
 * shouldCompleteLevelOnLevelComplete set. Steps that must follow the current frame's work go
 * through AtEndOfFrame.
 */
#include "core/LevelManager.h"

#include "platform/log/Log.h"

namespace {

// Takes the step by value, so it lives in the coroutine until the frame ends.
engine::Routine EndOfFrameStep(std::function<void()> step) {
  co_await engine::EndOfFrame{};
  step();
}

}  // namespace

LevelManager::LevelManager()
    : OnLevelChange(levelTracker.OnLevelChange), OnProgressChange(levelTracker.OnProgressChange) {}

void LevelManager::OnCreate() {
  SceneSingleton<LevelManager>::OnCreate();
  levelTracker.Initialize();
}

void LevelManager::OnStart() {
  GetScene().GetClock().SetTargetFrameRate(DEFAULT_TARGET_FRAME_RATE);
  Initialize();
}

// Replaces the singleton's quit handler: a win the player never closed still counts next run.
void LevelManager::OnApplicationQuit() {
  if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
}

void LevelManager::AtEndOfFrame(std::function<void()> step) {
  if (!StartRoutine(EndOfFrameStep(std::move(step)))) {
    engine::LogWarning("level manager: an end-of-frame step was dropped (inactive manager)");
  }
}

void LevelManager::Initialize() {
  levelState = LevelStateType::NotPlaying;
  OnLevelInit.Raise(Now());
  AtEndOfFrame([this] { OnLevelAwake.Raise(Now()); });
}

void LevelManager::StartLevel() {
  if (levelState != LevelStateType::NotPlaying) return;
  // Raised before the state changes: listeners still see NotPlaying, and a WinLevel or LoseLevel
  // called from one is ignored.
  OnLevelStart.Raise(Now());
  levelState = LevelStateType::Playing;
}

void LevelManager::PauseLevel() {
  OnLevelPause.Raise(Now());
  levelState = LevelStateType::Paused;
}

void LevelManager::ResumeLevel() {
  OnLevelResume.Raise(Now());
  levelState = LevelStateType::Playing;
}

void LevelManager::WinLevel() {
  if (levelState != LevelStateType::Playing) return;
  levelState = LevelStateType::Won;
  if (goToNextLevelOnLevelWin) shouldCompleteLevelOnLevelComplete = true;
  OnLevelWin.Raise(Now());
}

void LevelManager::LoseLevel() {
  if (levelState != LevelStateType::Playing) return;
  // Also cancels an advance requested earlier through GoToNextLevel(false).
  shouldCompleteLevelOnLevelComplete = false;
  levelState = LevelStateType::Lost;
  OnLevelLose.Raise(Now());
}

void LevelManager::CompleteLevel() {
  OnLevelComplete.Raise(Now());
  // Read after the event, so a listener can still request the advance. Completing a won level 4
  // raises OnLevelComplete with 4 and Won, then OnLevelInit with 5 and NotPlaying.
  const bool advance = shouldCompleteLevelOnLevelComplete;
  levelState = LevelStateType::NotPlaying;
  if (advance) GoToNextLevelImmediate();
  OnLevelInit.Raise(Now());
  AtEndOfFrame([this] { OnLevelAwake.Raise(Now()); });
}

void LevelManager::RestartLevel() {
  CompleteLevel();
  // StartLevel needs the NotPlaying state that CompleteLevel leaves, and is queued behind its
  // OnLevelAwake step.
  AtEndOfFrame([this] { StartLevel(); });
}

void LevelManager::GoToNextLevel(bool immediate) {
  if (immediate) {
    GoToNextLevelImmediate();
  } else {
    shouldCompleteLevelOnLevelComplete = true;
  }
}

void LevelManager::GoToNextLevelImmediate() {
  levelTracker.SetLevel(levelTracker.Level() + 1);
  // Clears the request, so a later CompleteLevel does not advance twice.
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToPreviousLevelImmediate() {
  levelTracker.SetLevel(levelTracker.Level() - 1);
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToLevelImmediate(int level) {
  levelTracker.SetLevel(level);
  shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::DelayedInvoke(std::function<void()> callback) {
  AtEndOfFrame(std::move(callback));
}
