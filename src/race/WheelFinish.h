#pragma once
// The casino finish: the race is decided as at every finish (the first lane through a hoop of the
// level's last level part wins). A winning user long-jumps onto the finish trampoline and has one
// bonus shot per indicator at the score wheel, whose segments multiply the score; once the shots
// are used up the podium shows a moment later and the level is won. A winning
// bot gets the podium at once, and the level is lost. Outside its cohort it removes itself.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "race/FinishHoops.h"

class Level;
class PlayerStateBehaviour;

class WheelFinish : public engine::Component {
 public:
  static constexpr float kDefaultLevelCompleteDelay = 0.5f;
  // From the last bonus throw to the podium: the ball's flight and the wheel's pop-up.
  static constexpr float kPodiumDelay = 3.0f;

  // One indicator per bonus shot; their number is the number of shots.
  std::vector<engine::Ref<engine::SceneObject>> uiBalls;
  engine::Ref<engine::SceneObject> finishTrampoline;
  engine::Ref<engine::SceneObject> virtualCamera;
  float levelCompleteDelay = kDefaultLevelCompleteDelay;
  // Entry 0 is the winner's place, entries 1, 2, ... those of the others in finishing order.
  std::vector<engine::Ref<engine::SceneObject>> playerReferencePoints;
  engine::Ref<engine::SceneObject> podium;
  engine::Ref<engine::SceneObject> scoreFinish;

  // The level above, found at start.
  Level* GetLevel() const;
  bool IsFinishTriggered() const { return isFinishTriggered; }
  int ShotsCount() const { return shotsCount; }
  // The user is throwing its bonus shots: the wheel shows and shots remain.
  bool IsShooting() const { return isShooting; }

  // Decides the race for this player; every later call is ignored.
  void FinishRace(engine::SceneObject* winner);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  // The other players, furthest along the track first, placed on their podium places under the
  // podium; told that they lost only when `tellLost`.
  engine::Routine NewFinish(engine::Ref<engine::SceneObject> winner);
  void CountShot();

  FinishHoops finishHoops;
  bool isFinishTriggered = false;
  bool isShooting = false;
  int shotsCount = 0;
  engine::ScopedConnection onThrow;
};
