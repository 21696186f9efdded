#pragma once
// A ball's shop picture drawn in code: a shaded disc in the ball's colours and pattern, with a
// darker rim, on a clear square.

#include <string>

#include "content/BallPattern.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace content {

class BallPicture {
 public:
  BallPicture() = delete;

  static constexpr int kDefaultSize = 96;

  // Sizes are clamped to [8, 512] pixels.
  static engine::Sprite Draw(std::string name, BallPattern pattern, const engine::Color& color,
                             const engine::Color& second, int size = kDefaultSize);

 private:
  static engine::Image Paint(BallPattern pattern, const engine::Color& color,
                             const engine::Color& second, int size);
};

}  // namespace content
