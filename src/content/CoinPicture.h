#pragma once
// The coin as a picture for the screens, drawn in code like the world's coin: a gold disc with a
// darker bevelled rim and a raised, lighter boss in the middle, on a clear square.

#include "platform/render/Sprite.h"

namespace content {

class CoinPicture {
 public:
  CoinPicture() = delete;

  static constexpr int kDefaultSize = 72;

  // Sizes are clamped to [8, 512] pixels.
  static engine::Sprite Draw(int size = kDefaultSize);
};

}  // namespace content
