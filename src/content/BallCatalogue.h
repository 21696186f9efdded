#pragma once
// The balls the user can own, in shop order, read from assets/balls/Balls.json:
//
//   { "balls": [ { "name": "Classic", "pattern": "seams", "color": [1, 0.5, 0.1],
//                  "secondColor": [0.1, 0.1, 0.1], "radius": 0.12 }, ... ] }
//
// Each entry is a ball model's fields (see BallPrefab) and gets a picture drawn in its colours.
// An entry without a name, with a name already listed or with an unknown pattern is logged and
// left out; bad colours or radii read as their defaults. A file that cannot be read, or that
// lists no usable ball, gives the built-in ball alone. Every line names the file.

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/BallInfo.h"

namespace engine {
class Resources;
}

namespace content {

class BallCatalogue {
 public:
  BallCatalogue() = delete;

  static constexpr std::string_view kFile = "balls/Balls";
  // What a catalogue with no usable ball offers instead.
  static constexpr std::string_view kBuiltInBall = "Classic";
  static constexpr std::size_t kMaxBalls = 64;

  // Never empty. `file` is what log lines name.
  static std::vector<BallInfo> Read(const nlohmann::json& data,
                                    std::string_view file = "the ball catalogue");
  static std::vector<BallInfo> Load(const engine::Resources& resources);
  // The classic seamed ball, under kBuiltInBall.
  static BallInfo BuiltInBall();
};

}  // namespace content
