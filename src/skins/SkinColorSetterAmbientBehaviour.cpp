/*
 * Copies one colour of the skin into the renderer's ambient setting, at start and on each
 * ChangeSkin call that has a skin, a renderer and a set tag.
 */
#include "skins/SkinColorSetterAmbientBehaviour.h"

#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "skins/SkinsManager.h"

void SkinColorSetterAmbientBehaviour::OnStart() {
  const auto* manager = Hypercasual::Core::SkinsManager::Instance();
  if (manager && manager->ActiveSkin()) ChangeSkin(&*manager->ActiveSkin());
}

void SkinColorSetterAmbientBehaviour::ChangeSkin(const Hypercasual::Core::Skin* skin) {
  engine::Renderer* renderer = engine::Renderer::Of(GetScene());
  if (!skin || !renderer || AmbientCT == Hypercasual::Core::SkinTag::NotSet) return;
  // A tag the skin lacks reads as transparent black.
  renderer->Settings().ambientColor = skin->GetColor(AmbientCT);
}
