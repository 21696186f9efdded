/*
 * Flips the graphic colour tag of each setter in the group, adding the module where missing.
 */
#include "skins/SkinSetterGroupGraphic.h"

#include "skins/SkinSetterModuleGraphic.h"

void SkinSetterGroupGraphic::Toggle() {
  for (const auto& handle : targetsSkinSetters) {
    SkinSetter* setter = handle.Get();
    // The setter may be gone since the list was built.
    if (!setter) continue;
    auto& module = setter->GetModuleSafe<SkinSetterModuleGraphic>();
    module.SetColorType(module.ColorType() == skinColorTypeTwo ? skinColorTypeOne
                                                               : skinColorTypeTwo);
  }
}
