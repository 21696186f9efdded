#pragma once
// Colours an object's renderer in one call, on the renderer's own material instance.

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace engine {
class SceneObject;
}

class MaterialColorizer : public engine::Component {
 public:
  // "_BaseColor" in 8 bits a channel; nothing when the object has no renderer.
  static void Colorize(const engine::Color& color, engine::SceneObject& object);
};
