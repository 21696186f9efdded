#pragma once
// One control under a screen point.

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

struct RaycastResult {
  Ref<Graphic> graphic;
  Ref<SceneObject> object;
  Ref<Canvas> canvas;
  glm::vec2 screenPosition{0.0f};
};

}  // namespace engine
