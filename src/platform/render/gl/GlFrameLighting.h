#pragma once
// How a frame is lit: the main light, its shadow map as the shadow pass left it, the fog and the
// ambient light; and how the shaders are told about the fog.

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/render/RenderSettings.h"

namespace engine {
class DirectionalLight;
}  // namespace engine

namespace engine::gl {

class GlProgram;

struct LightState {
  bool present = false;
  glm::vec3 direction{0, -1, 0};
  Color color = Color::Black();
  float shadowStrength = 0;
};

struct ShadowState {
  bool drawn = false;  // false: nothing receives shadows this frame
  glm::mat4 lightViewProjection{1.0f};
  unsigned texture = 0;
  float texel = 0;   // one texel of the map, in texture coordinates
  float far = 1.0f;  // the map's depth beyond which nothing gets shadows
};

struct FogState {
  int mode = 0;  // 0: none, else 1 + FogMode
  Color color;
  glm::vec3 params{0.0f};  // start, end, density
};

struct FrameLighting {
  LightState light;
  ShadowState shadow;
  FogState fog;
  Color ambient;
};

// None gives the light of no light.
LightState LightOf(const DirectionalLight* light);
FogState FogOf(const RenderSettings& settings);
// The fog's uniforms and the eye they measure distance from, on the program in use.
void SetFog(GlProgram& program, const FogState& fog, const glm::vec3& eye);

}  // namespace engine::gl
