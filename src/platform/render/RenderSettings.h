#pragma once
// Scene-wide look: ambient light, fog and the main light's shadows; and whether frames wait for
// the display.

#include "platform/render/Color.h"

namespace engine {

enum class FogMode {
  Linear,              // none before fogStart, full at fogEnd
  Exponential,         // 1 - e^(-density * distance)
  ExponentialSquared,  // 1 - e^(-(density * distance)^2)
};

struct RenderSettings {
  // Light that reaches every surface from all sides (a little less from below).
  Color ambientColor{0.52f, 0.56f, 0.64f, 1.0f};

  bool fog = false;
  Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
  FogMode fogMode = FogMode::Linear;
  float fogStart = 30.0f;
  float fogEnd = 150.0f;
  float fogDensity = 0.01f;

  // The one global switch for the main light's shadows.
  bool shadows = true;
  // How far in front of the camera shadows are drawn.
  float shadowDistance = 40.0f;
  // Width and height of the shadow map in texels (clamped to 256..4096).
  int shadowResolution = 1024;

  // Whether a frame waits for the display's refresh; the window runner follows changes. With it
  // off, frames are paced by the clock's target frame rate.
  bool vsync = true;
};

}  // namespace engine
