#pragma once
// The standard finish: the first lane to pass a hoop of the level's last level part wins the
// race. The other players lose and stand on the podium in the order of how far along the track
// they got, the winner takes the top place, the finish view is switched on, and a moment later
// the level is won if the winner is the user's player and lost otherwise.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "race/FinishHoops.h"

class Level;

class Finish : public engine::Component {
 public:
  static constexpr float kDefaultLevelCompleteDelay = 0.5f;
  // Without the polish cohort the result waits this long after the finish hoop.
  static constexpr float kUnpolishedResultDelay = 0.75f;

  // Activated when the result is applied; valid within the call, none when not set or gone.
  engine::SceneObject* VirtualCamera() const { return virtualCamera.Get(); }
  void SetVirtualCamera(engine::SceneObject* value) { virtualCamera = value; }
  float LevelCompleteDelay() const { return levelCompleteDelay; }
  // Game seconds; a negative or non-numeric delay is refused with a log line.
  void SetLevelCompleteDelay(float seconds);
  // Entry 0 is the winner's place, entries 1, 2, ... those of the others in finishing order.
  const std::vector<engine::Ref<engine::SceneObject>>& PlayerReferencePoints() const {
    return playerReferencePoints;
  }
  void SetPlayerReferencePoints(std::vector<engine::Ref<engine::SceneObject>> points) {
    playerReferencePoints = std::move(points);
  }
  // Whether this finish gives way to a wheel finish beside it in the casino cohort (not by
  // default: only a finish part that carries a wheel sets it).
  bool GivesWayToWheel() const { return givesWayToWheel; }
  void SetGivesWayToWheel(bool value) { givesWayToWheel = value; }
  // The level above, found at start.
  Level* GetLevel() const;
  bool IsFinishTriggered() const { return isFinishTriggered; }

  // Decides the race for this player; every later call is ignored. A missing winner loses
  // every player.
  void FinishRace(engine::SceneObject* winner);

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine FinishSequence(engine::Ref<engine::SceneObject> winner);

  engine::Ref<engine::SceneObject> virtualCamera;
  float levelCompleteDelay = kDefaultLevelCompleteDelay;
  std::vector<engine::Ref<engine::SceneObject>> playerReferencePoints;
  FinishHoops finishHoops;
  bool isFinishTriggered = false;
  bool givesWayToWheel = false;
};
