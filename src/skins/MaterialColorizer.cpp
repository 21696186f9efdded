/*
 * Rounds a colour to 8 bits a channel and writes it to the material of the object's renderer.
 */
#include "skins/MaterialColorizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Drawable.h"
#include "platform/scene/SceneObject.h"

void MaterialColorizer::Colorize(const engine::Color& color, engine::SceneObject& object) {
  auto* renderer = object.GetComponent<engine::Drawable>();
  if (!renderer) return;
  // Clamping comes first so that the cast cannot overflow: 1.2 gives 255, and 0.5 gives 127.5,
  // rounded to 128.
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  renderer->GetMaterial().SetColor(
      engine::Material::kBaseColor,
      engine::Color::FromBytes(byte(color.r), byte(color.g), byte(color.b), byte(color.a)));
}
