/*
 * Draws one index at creation and assigns that shared material, or returns early without touching
 * anything.
 */
#include "race/HoopRandomMaterialSetter.h"

#include "core/LevelInfo.h"
#include "gameplay/LocalRandomSeed.h"
#include "platform/render/MeshRenderer.h"

void HoopRandomMaterialSetter::OnCreate() {
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!renderer || materials.empty()) return;
  {
    // The inner block ends the seed's scope straight after the single draw.
    const LocalRandomSeed seed(LevelInfo::LevelOf(Object()), GetTransform());
    materialIndex = engine::Random::Range(0, static_cast<int>(materials.size()));
  }
  renderer->SetSharedMaterial(materials[static_cast<std::size_t>(materialIndex)]);
}
