#include "platform/render/DirectionalLight.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DirectionalLight::SetShadowStrength(float strength) {
  if (std::isnan(strength)) return;
  shadowStrength_ = std::clamp(strength, 0.0f, 1.0f);
}

}  // namespace engine
