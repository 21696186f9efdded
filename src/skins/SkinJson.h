#pragma once
// A skin as the JSON text the settings store keeps: one object with the arrays "Colors",
// "Gradients" and "Sprites", each element holding its "SkinTag" (name, id, skinTagType) and its
// value ("Color" r g b a; "Gradient" colorKeys, alphaKeys, mode; "Sprite" by name).

#include <optional>
#include <string>
#include <string_view>

#include "skins/Skin.h"

namespace Hypercasual::Core {

class SkinJson {
 public:
  SkinJson() = delete;

  static std::string Write(const Skin& skin);
  // None, with a log line naming `what`, unless the text is a whole skin: every entry of the
  // right shape. Sprites are named only, so they read back as none.
  static std::optional<Skin> Read(std::string_view text, std::string_view what);
};

}  // namespace Hypercasual::Core
