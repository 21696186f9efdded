#pragma once
// Reads a feature switch at the moment a component decides.

#include "experiments/ABSettings.h"

// The switch as the player's cohort set it; off in a scene without the switch record.
inline bool SwitchOn(bool ABSettings::*field) {
  const ABSettings* settings = ABSettings::Instance();
  return settings != nullptr && settings->*field;
}
