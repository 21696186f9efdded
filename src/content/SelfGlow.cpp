/*
 * Scales a colour by a share and stores it as the material's emission, doing nothing for an object
 * without a mesh renderer.
 */
#include "content/SelfGlow.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace content {

void SetSelfGlow(engine::SceneObject& part, const engine::Color& color, float share) {
  if (auto* renderer = part.GetComponent<engine::MeshRenderer>()) {
    engine::Color emission = color * share;
    // Set after the scaling, so the share dims the colour but not its opacity.
    emission.a = 1.0f;
    renderer->GetMaterial().SetColor(engine::Material::kEmissionColor, emission);
  }
}

}  // namespace content
