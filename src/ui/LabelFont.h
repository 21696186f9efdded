#pragma once
// A font as the screens choose it: the typeface (the Latin one, or the universal one that also has
// Chinese, Japanese and Korean) and whether its glyphs are outlined. The outline's width and colour
// stay the label's own design; a font without outline clears it.

#include "platform/ui/TextLabel.h"

struct LabelFont {
  bool universal = false;
  bool outlined = false;

  // The font a label is set in now.
  static LabelFont Of(const engine::TextLabel& label);
  void ApplyTo(engine::TextLabel& label) const;

  friend bool operator==(const LabelFont&, const LabelFont&) = default;
};
