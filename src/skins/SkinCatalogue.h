#pragma once
// The shipped skin catalogue, read from assets/skins/Skins.json:
//
//   { "lerpTime": 0.6, "levelsPerSkin": 1,
//     "skins": [ { "name": "Meadow",
//                  "colors": { "Sky": [0.55, 0.8, 0.98], ... },
//                  "gradients": { "Fog": [[0.7, 0.86, 0.98], [0.6, 0.8, 0.98]] } } ] }
//
// A skin names a colour (three or four channels in [0, 1]) for every colour tag of the scene and
// a gradient (colours spread evenly from 0 to 1) for every gradient tag. Whatever is missing or
// damaged is logged and read from the built-in skin; a file that gives no skin at all gives the
// built-in skin alone.

#include <string_view>
#include <vector>

#include "skins/Skin.h"
#include "skins/SkinsTagManager.h"

namespace engine {
class Resources;
}

namespace Hypercasual::Core {

class SkinsManager;

struct SkinCatalogue {
  static constexpr std::string_view kResource = "skins/Skins";
  static constexpr float kDefaultLerpTime = 0.6f;
  static constexpr std::size_t kMaxSkins = 64;

  SkinsTagManager tags;
  std::vector<Skin> skins;
  float lerpTime = kDefaultLerpTime;
  int levelsPerSkin = 1;

  // Never empty; `source` names the file in log lines.
  static SkinCatalogue Parse(std::string_view text, std::string_view source);
  // Reads the shipped file and says what it found.
  static SkinCatalogue Load(const engine::Resources& resources);
  // The look of the game without a catalogue: a clear day in the park.
  static Skin BuiltInSkin();
  static SkinCatalogue BuiltIn();

  // Scene data of a manager not yet created.
  void ApplyTo(SkinsManager& manager) const;
};

}  // namespace Hypercasual::Core
