#pragma once
// One lane of the race: its player and its lane parts, one per level part, in track order.
// Owned by the Level; lane parts hold it weakly.

#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class LanePart;

class Lane {
 public:
  engine::SceneObject* Player() const { return player.Get(); }
  void SetPlayer(engine::SceneObject* value) { player = value; }
  const std::vector<engine::Ref<LanePart>>& LaneParts() const { return laneParts; }
  // Appended by the level while it builds the lanes, in level-part order.
  void AddLanePart(LanePart& lanePart);
  // The lane part the player is at or jumping to: k + 1 once the hoop of lane part k is passed.
  int CurrentPlayerLanePartIndex() const { return currentLanePartIndex; }
  void SetCurrentPlayerLanePartIndex(int value) { currentLanePartIndex = value; }
  bool IsUserLane() const { return isUserLane; }
  void SetIsUserLane(bool value) { isUserLane = value; }

  // None at the ends of the lane and for a lane part of another lane.
  LanePart* GetPreviousLanePart(const LanePart& lanePart) const;
  LanePart* GetNextLanePart(const LanePart& lanePart) const;
  // None outside 0 .. count - 1.
  LanePart* LanePartAt(int index) const;

 private:
  int IndexOf(const LanePart& lanePart) const;

  engine::Ref<engine::SceneObject> player;
  std::vector<engine::Ref<LanePart>> laneParts;
  int currentLanePartIndex = 0;
  bool isUserLane = false;
};
