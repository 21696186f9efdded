#pragma once
// The scene-wide look of one environment: the sky behind everything, the fog and ambient light,
// and the colour of the levels' floors. It takes over the look whenever its environment is
// switched on.

#include <optional>

#include "platform/render/Color.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"

class EnvironmentLook : public engine::Component {
 public:
  struct Fog {
    engine::Color color;
    float start = 30.0f;
    float end = 150.0f;
  };

  const engine::Color& Sky() const { return sky; }
  void SetSky(const engine::Color& value) { sky = value; }
  const engine::Color& Ambient() const { return ambient; }
  void SetAmbient(const engine::Color& value) { ambient = value; }
  // None: no fog.
  const std::optional<Fog>& GetFog() const { return fog; }
  void SetFog(std::optional<Fog> value) { fog = value; }
  // None: the floors keep the colour their level gave them.
  const std::optional<engine::Color>& FloorColor() const { return floorColor; }
  void SetFloorColor(std::optional<engine::Color> value) { floorColor = value; }

  // Sky, fog and ambient light on the cameras and the renderer (when the scene has them).
  void Apply();
  // The floor colour on every level in the scene.
  void PaintFloors();

  void OnEnable() override;

 private:
  engine::Color sky{0.55f, 0.78f, 0.95f};
  engine::Color ambient = engine::RenderSettings{}.ambientColor;
  std::optional<Fog> fog;
  std::optional<engine::Color> floorColor;
};
