#pragma once
// The level state machine: a level goes from initialisation to start, to a win or a loss, to
// completion and on to the next level. Every other part of the game follows it through its
// events and queries; none changes the state but through the operations below.

#include "core/LevelEvent.h"
#include "core/LevelStateType.h"
#include "core/LevelTracker.h"
#include "core/SceneSingleton.h"
#include "platform/scene/Event.h"

class LevelManager : public SceneSingleton<LevelManager> {
 public:
  static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;

  LevelManager();

  bool GoToNextLevelOnLevelWin() const { return goToNextLevelOnLevelWin; }
  void SetGoToNextLevelOnLevelWin(bool value) { goToNextLevelOnLevelWin = value; }

  Hypercasual::Core::LevelTracker& LevelTracker() { return levelTracker; }
  LevelStateType LevelState() const { return levelState; }
  bool IsPlaying() const { return levelState == LevelStateType::Playing; }
  bool IsPaused() const { return levelState == LevelStateType::Paused; }
  bool IsWon() const { return levelState == LevelStateType::Won; }
  bool IsLost() const { return levelState == LevelStateType::Lost; }
  bool IsNotPlaying() const { return levelState == LevelStateType::NotPlaying; }

  int Level() const { return levelTracker.Level(); }
  void SetLevel(int value) { levelTracker.SetLevel(value); }
  float Progress() const { return levelTracker.Progress(); }
  void SetProgress(float value) { levelTracker.SetProgress(value); }

  // Handlers see the state described at each operation; the event carries the level number and
  // that state. The event lives as long as the manager; the argument only within the call.
  using LevelEventHandler = engine::Event<const LevelEvent&>;
  LevelEventHandler OnLevelInit;
  LevelEventHandler OnLevelAwake;
  LevelEventHandler OnLevelStart;
  LevelEventHandler OnLevelPause;
  LevelEventHandler OnLevelResume;
  LevelEventHandler OnLevelWin;
  LevelEventHandler OnLevelLose;
  LevelEventHandler OnLevelComplete;
  // The tracker's own events.
  engine::Event<>& OnLevelChange;
  engine::Event<>& OnProgressChange;

  // NotPlaying; OnLevelInit; at the end of the frame OnLevelAwake.
  void Initialize();
  // From NotPlaying only: OnLevelStart (handlers still see NotPlaying), then Playing.
  void StartLevel();
  void PauseLevel();
  void ResumeLevel();
  // From Playing only; whichever of the two comes first decides.
  void WinLevel();
  void LoseLevel();
  // OnLevelComplete (handlers see the old state and number), the pending advance, NotPlaying,
  // OnLevelInit, and at the end of the frame OnLevelAwake.
  void CompleteLevel();
  // CompleteLevel, then at the end of the frame StartLevel.
  void RestartLevel();
  void GoToNextLevel(bool immediate);
  void GoToNextLevelImmediate();
  void GoToPreviousLevelImmediate();
  void GoToLevelImmediate(int level);
  void UpdateProgress(float progress) { SetProgress(progress); }
  // Calls the callback once, at the end of the frame.
  void DelayedInvoke(std::function<void()> callback);

  void OnCreate() override;
  void OnStart() override;
  void OnApplicationQuit() override;

  bool PendingAdvance() const { return shouldCompleteLevelOnLevelComplete; }

 private:
  void AtEndOfFrame(std::function<void()> step);
  // The level number and state as they are now.
  LevelEvent Now() const { return LevelEvent{levelTracker.Level(), levelState}; }

  bool goToNextLevelOnLevelWin = true;
  Hypercasual::Core::LevelTracker levelTracker;
  bool shouldCompleteLevelOnLevelComplete = false;
  LevelStateType levelState = LevelStateType::Playing;
};
