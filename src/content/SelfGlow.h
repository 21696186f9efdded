#pragma once
// A piece that glows a little of its own colour, so it stays bright on its side away from the
// light: the emission of its mesh renderer's own material is `share` of `color`, opaque.

#include "platform/render/Color.h"

namespace engine {
class SceneObject;
}

namespace content {

void SetSelfGlow(engine::SceneObject& part, const engine::Color& color, float share);

}  // namespace content
