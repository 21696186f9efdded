/*
 * Switches the renderer's fog on at creation and colours it from the skin's fog gradient, at start
 * and on each ChangeSkin call.
 */
#include "skins/SkinColorSetterFogBehaviour.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "skins/SkinsManager.h"

void SkinColorSetterFogBehaviour::OnCreate() {
  if (engine::Renderer* renderer = engine::Renderer::Of(GetScene()))
    renderer->Settings().fog = true;
}

void SkinColorSetterFogBehaviour::OnStart() {
  const auto* manager = Hypercasual::Core::SkinsManager::Instance();
  if (manager && manager->ActiveSkin()) ChangeSkin(&*manager->ActiveSkin());
}

void SkinColorSetterFogBehaviour::ChangeSkin(const Hypercasual::Core::Skin* skin) {
  engine::Renderer* renderer = engine::Renderer::Of(GetScene());
  if (!skin || !renderer) return;
  // Height runs against the gradient: 0.2 reads it at 0.8, and 1 reads its start.
  renderer->Settings().fogColor =
      skin->GetGradient(FogCT).Evaluate(1.0f - fogColorGradientRelativeHeight);
}
