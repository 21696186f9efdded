/*
 * Rounds the tagged colour to whole bytes for the label's outline.
 */
#include "skins/SkinSetterModuleTextLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void SkinSetterModuleTextLabel::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::TextLabel* label = _Target();
  if (!label || !ValidateSet(outlineColorType)) return;
  const engine::Color c = skin.GetColor(outlineColorType);
  // Clamping first keeps the result within a byte: 0.5 gives 127.5, rounded to 128, and 1.2 gives
  // 255.
  const auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  label->SetOutlineColor(engine::Color::FromBytes(byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}
