#pragma once
// The tubes finish: the race is decided as at every finish (the first lane through a hoop of the
// level's last level part wins). A user winning from level 3 on long-jumps onto the finish
// trampoline and throws until a ball drops into a tube mouth; the tube carries it to its end and
// drops it over a row of cups, and the cup it falls into multiplies the score. Then the podium
// shows and the level is won. Every other finish (a bot won, or the first two levels) is the
// plain one: the podium at once, the level won or lost. Outside its cohort it removes itself.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "race/FinishHoops.h"

class Level;
class PlayerStateBehaviour;

class TubesFinish : public engine::Component {
 public:
  static constexpr float kDefaultLevelCompleteDelay = 0.5f;
  // From the cup's pay-out to the podium.
  static constexpr float kPodiumDelay = 2.0f;
  // The bonus starts from the third level.
  static constexpr int kFirstBonusLevel = 3;
  // A carried ball that falls into no cup ends the bonus this long after it entered the tube,
  // unpaid, as a scene binding of TriggerCup would.
  static constexpr float kDefaultCupWaitLimit = 6.0f;

  engine::Ref<engine::SceneObject> finishTrampoline;
  engine::Ref<engine::SceneObject> virtualCamera;
  float levelCompleteDelay = kDefaultLevelCompleteDelay;
  // Entry 0 is the winner's place, entries 1, 2, ... those of the others in finishing order.
  std::vector<engine::Ref<engine::SceneObject>> playerReferencePoints;
  engine::Ref<engine::SceneObject> podium;
  engine::Ref<engine::SceneObject> tubesFinish;
  float cupWaitLimit = kDefaultCupWaitLimit;

  // The level above, found at start.
  Level* GetLevel() const;
  bool IsFinishTriggered() const { return isFinishTriggered; }
  bool IsTubeTriggered() const { return isTubeTriggered; }
  bool IsCupTriggered() const { return isCupTriggered; }
  // The winning user is throwing at the tubes: no ball has entered one yet.
  bool IsShooting() const { return isShooting; }
  void TriggerTube() { isTubeTriggered = true; }
  void TriggerCup() { isCupTriggered = true; }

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

  FinishHoops finishHoops;
  bool isFinishTriggered = false;
  bool isTubeTriggered = false;
  bool isCupTriggered = false;
  bool isShooting = false;
};
