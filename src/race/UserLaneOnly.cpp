/*
 * Destroys its object unless the lane part above it belongs to the user's lane. An object without
 * a level or lane part above it stays.
 */
#include "race/UserLaneOnly.h"

#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "platform/scene/Scene.h"

void UserLaneOnly::OnStart() {
  StartRoutine(KeepOnUserLane());
}

engine::Routine UserLaneOnly::KeepOnUserLane() {
  engine::Ref<Level> level = Object().GetComponentInParent<Level>();
  engine::Ref<LanePart> lanePart = Object().GetComponentInParent<LanePart>();
  if (!level.Get() || !lanePart.Get()) co_return;
  // A vanished level also ends the wait; the lane part is checked again afterwards, as it may have
  // gone meanwhile.
  co_await engine::WaitUntil{[level] { return !level.Get() || level->LanesBuilt(); }};
  if (!lanePart.Get()) co_return;
  const auto lane = lanePart->Lane();
  if (!lane || !lane->IsUserLane()) GetScene().Destroy(Object());
}
