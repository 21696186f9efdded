#pragma once
// Light from far away, shining along its object's forward (+z). The first enabled one in the
// scene is the main light: it alone casts shadows, while the renderer's shadow switch is on.

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class DirectionalLight : public Component {
 public:
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity > 0 ? intensity : 0; }
  // How dark its shadows are: 0 none, 1 no light at all from it in the shadow.
  float ShadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float strength);

 protected:
  // The renderer finds the main light in the scene's registry.
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color color_{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity_ = 1.0f;
  float shadowStrength_ = 0.6f;
};

}  // namespace engine
