#pragma once
// What a finish listens to: the hoops of its level's last level part. Found once the level above
// the finish has grouped its lanes (at the end of the level's first frame, or later).

#include <functional>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"

class Level;
class PlayerStateBehaviour;

class FinishHoops {
 public:
  // The player of the lane whose finish hoop was passed; none when the lane has no player.
  using Passed = std::function<void(engine::SceneObject* player)>;

  // Run by `finish` from its first frame: waits for the level above it and its lanes, then calls
  // `passed` on every pass of a finish hoop. `what` names the finish in the log line when no
  // level is above it.
  engine::Routine Watch(engine::Component& finish, std::string_view what, Passed passed);
  // Valid within the call; none before the level is found or once it is gone.
  Level* GetLevel() const;
  // The players of the level's other lanes, furthest along the track first (ties keep the lanes'
  // order); none before the level is found.
  std::vector<PlayerStateBehaviour*> Losers(const engine::SceneObject* winner) const;
  // The losers on podium places 1, 2, ... of `points`, each told first that it lost when
  // `tellLost`, and moved under `podium` (when there is one) keeping its world placement.
  std::vector<engine::Ref<PlayerStateBehaviour>> PlaceLosers(
      const engine::SceneObject* winner,
      const std::vector<engine::Ref<engine::SceneObject>>& points, engine::SceneObject* podium,
      bool tellLost, std::string_view what, const engine::Component& finish) const;
  // Puts `player` on place `place` of `points` (position and facing). A missing place is logged,
  // naming `what` and the finish, and leaves the player where it is.
  static void PlaceAt(engine::SceneObject& player,
                      const std::vector<engine::Ref<engine::SceneObject>>& points,
                      std::size_t place, std::string_view what, const engine::Component& finish);
  // The end of every finish: the success or failure haptic, `delay` game seconds, then the level
  // won or lost.
  static engine::Routine Ending(bool won, float delay);
  // Whether `player` is the user's: its input controller is on it or below it.
  static bool IsUserPlayer(const engine::SceneObject& player);
  // A bonus finish's podium at once, its bonus skipped: the losers told and placed under
  // `podium`, the finish `view` on, the winner on the top place (and under the podium too when
  // it is a bot), then the ending, won exactly when the winner is the user's player.
  engine::Routine PodiumAtOnce(engine::Ref<engine::SceneObject> winner,
                               const std::vector<engine::Ref<engine::SceneObject>>& points,
                               engine::Ref<engine::SceneObject> podium,
                               engine::Ref<engine::SceneObject> view, float delay,
                               std::string_view what, const engine::Component& finish);

 private:
  void Subscribe(const Passed& passed);

  engine::Ref<Level> level;
  std::vector<engine::ScopedConnection> connections;
};
