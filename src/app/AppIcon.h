#pragma once
// The game's desktop icon: the classic ball on a rounded square of sky, drawn in code.

#include "platform/render/Image.h"

class AppIcon {
 public:
  AppIcon() = delete;

  static constexpr int kMinSize = 16;
  static constexpr int kMaxSize = 256;

  // A size-by-size picture, the size clamped to [kMinSize, kMaxSize]; clear outside the square's
  // rounded corners, with smoothed edges.
  static engine::Image Draw(int size);
};
