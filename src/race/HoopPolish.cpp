/*
 * Reads the Polish switch once, at creation, and toggles whichever models are set.
 */
#include "race/HoopPolish.h"

#include "gameplay/Switches.h"

void HoopPolish::OnCreate() {
  const bool polish = SwitchOn(&ABSettings::Polish);
  if (engine::SceneObject* polished = hoopPolish.Get()) polished->SetActive(polish);
  if (engine::SceneObject* plain = defaultHoop.Get()) plain->SetActive(!polish);
}
