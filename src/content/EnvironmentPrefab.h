#pragma once
// One environment round the course: a wide ground, rows of cheap low-poly decorations along both
// sides of the track, and the look it brings (sky, fog, ambient light, floor colour). It is made
// inactive; the environment switcher turns it on for its levels.
//
// Fields (all optional): name, sky, ambient (absent: left as they are), ground, floor (a colour;
// absent: the level's own), fog { color (absent: left as it is), start, end } (absent or false:
// no fog), length (of the track it lines),
// decorations [ { kind: "tree" | "rock" | "stand" | "light", color, secondColor, spacing,
//                 offset (from the track's middle), start, scale } ].
// A decoration of an unknown kind or of the wrong shape is logged and left out. The ground and
// the decorations hand their colours to the skins once a skin is there.

#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class EnvironmentPrefab {
 public:
  EnvironmentPrefab() = delete;

  static constexpr std::size_t kMaxDecorationRows = 16;
  // Most decorations one row puts on each side.
  static constexpr int kMaxPerSide = 60;

  // `source` (the file, when there is one) is what log lines about bad fields name.
  static engine::Template Build(const nlohmann::json& data, std::string_view source = {});
};

}  // namespace content
