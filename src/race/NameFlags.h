#pragma once
// Small striped flags drawn in code for the players' name labels: three bands each, across or
// down, in bright colours.

#include <vector>

#include "platform/render/Sprite.h"

class NameFlags {
 public:
  NameFlags() = delete;

  static constexpr int kWidth = 24;
  static constexpr int kHeight = 16;

  static std::vector<engine::Sprite> Make();
};
