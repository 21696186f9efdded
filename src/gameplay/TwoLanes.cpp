/*
 * Activates one layout root and deactivates the other; without a switch record three lanes win,
 * and unset roots are skipped.
 */
#include "gameplay/TwoLanes.h"

#include "gameplay/Switches.h"

void TwoLanes::OnCreate() {
  const bool useTwo = SwitchOn(&ABSettings::UseTwoLanes);
  if (engine::SceneObject* two = twoLanes.Get()) two->SetActive(useTwo);
  if (engine::SceneObject* three = threeLanes.Get()) three->SetActive(!useTwo);
}
