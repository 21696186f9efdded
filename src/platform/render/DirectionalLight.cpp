/*
 * Limits the shadow strength and keeps the light in its scene's registry between OnEnable and
 * OnDisable.
 */
#include "platform/render/DirectionalLight.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"

namespace engine {

void DirectionalLight::SetShadowStrength(float strength) {
  // NaN would pass through the clamp, while infinities are clamped normally.
  if (std::isnan(strength)) return;
  shadowStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

void DirectionalLight::OnEnable() {
  GetScene().Registry<DirectionalLight>().Add(*this);
}

void DirectionalLight::OnDisable() {
  GetScene().Registry<DirectionalLight>().Remove(*this);
}

}  // namespace engine
