/*
 * Condenses the main light and the render settings into plain values for the passes, and sends the
 * fog to the program in use.
 */
#include "platform/render/gl/GlFrameLighting.h"

#include "platform/render/DirectionalLight.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/scene/Transform.h"

namespace engine::gl {

LightState LightOf(const DirectionalLight* light) {
  LightState state;
  if (!light) return state;
  state.present = true;
  state.direction = glm::normalize(light->GetTransform().Forward());
  // The intensity is folded into the colour here; no other field of the state carries it.
  state.color = light->GetColor() * light->Intensity();
  state.shadowStrength = light->ShadowStrength();
  return state;
}

FogState FogOf(const RenderSettings& s) {
  FogState f;
  if (!s.fog) return f;
  // Zero is kept for no fog, so a FogMode of value 0 becomes 1.
  f.mode = 1 + static_cast<int>(s.fogMode);
  f.color = s.fogColor;
  f.params = {s.fogStart, s.fogEnd, s.fogDensity};
  return f;
}

void SetFog(GlProgram& p, const FogState& fog, const glm::vec3& eye) {
  p.Set("u_fogMode", fog.mode);
  p.Set("u_fogColor", fog.color);
  p.Set("u_fogParams", fog.params);
  p.Set("u_cameraPosition", eye);
}

}  // namespace engine::gl
