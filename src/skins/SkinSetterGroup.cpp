/*
 * Rebuilds the group's list of setter handles from scratch on each run.
 */
#include "skins/SkinSetterGroup.h"

#include "platform/scene/SceneObject.h"

void SkinSetterGroup::Initialize() {
  targetsSkinSetters.clear();
  for (SkinSetter* setter : Object().GetComponentsInChildren<SkinSetter>(true))
    targetsSkinSetters.emplace_back(setter);
}
