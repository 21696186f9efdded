/*
 * Looks through a level's objects for a triggered boss hoop first, then for each kind of finish,
 * and names the first match.
 */
#include "app/LevelDecider.h"

#include "gameplay/Level.h"
#include "platform/scene/SceneObject.h"
#include "race/BossHoop.h"
#include "race/Finish.h"
#include "race/TubesFinish.h"
#include "race/WheelFinish.h"

namespace {

template <typename T>
bool AnyTriggered(const engine::SceneObject& root) {
  for (const T* finish : root.GetComponentsInChildren<T>())
    if (finish->IsFinishTriggered()) return true;
  return false;
}

}  // namespace

std::string_view LevelDecidedBy(const Level& level) {
  const engine::SceneObject& root = level.Object();
  for (const BossHoop* boss : root.GetComponentsInChildren<BossHoop>())
    if (boss->IsTriggered()) return "boss duel";
  // The order settles a level with several triggered: a wheel and a cup finish together give
  // "wheel".
  if (AnyTriggered<WheelFinish>(root)) return "wheel";
  if (AnyTriggered<TubesFinish>(root)) return "tubes";
  if (AnyTriggered<Finish>(root)) return "cups";
  return "none";
}
