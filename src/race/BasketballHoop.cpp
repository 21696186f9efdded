/*
 * Scales the hoop evenly on all axes by cohort when it is created.
 */
#include "race/BasketballHoop.h"

#include "gameplay/Switches.h"
#include "platform/scene/Transform.h"

void BasketballHoop::OnCreate() {
  const float size = SwitchOn(&ABSettings::UseWiderHoops) ? bigSize : defaultSize;
  GetTransform().SetLocalScale(glm::vec3(size));
}
