#pragma once
// The scene-wide look of one environment: the sky behind everything, the fog and ambient light,
// and the colour of the levels' floors. It takes over the look whenever its environment is
// switched on. Each colour is optional: the shipped environments leave them to the skins and
// give only the fog's reach.

#include <optional>

#include "platform/render/Color.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"

class EnvironmentLook : public engine::Component {
 public:
  struct Fog {
    // None: the fog keeps its colour.
    std::optional<engine::Color> color;
    float start = 30.0f;
    float end = 150.0f;
  };

  // None: the cameras keep their background.
  const std::optional<engine::Color>& Sky() const { return sky; }
  void SetSky(std::optional<engine::Color> value) { sky = value; }
  // None: the ambient light stays as it is.
  const std::optional<engine::Color>& Ambient() const { return ambient; }
  void SetAmbient(std::optional<engine::Color> value) { ambient = value; }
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
  std::optional<engine::Color> sky;
  std::optional<engine::Color> ambient;
  std::optional<Fog> fog;
  std::optional<engine::Color> floorColor;
};
