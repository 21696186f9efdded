/*
 * Reads a label's font choice and writes one back, treating a positive outline width as outlined.
 */
#include "ui/LabelFont.h"

LabelFont LabelFont::Of(const engine::TextLabel& label) {
  return {label.UseUniversalFont(), label.OutlineWidth() > 0.0f};
}

void LabelFont::ApplyTo(engine::TextLabel& label) const {
  label.SetUseUniversalFont(universal);
  if (!outlined) label.SetOutlineWidth(0.0f);
}
