#pragma once
// Pixels in memory: 8-bit RGBA, rows from the top down.

#include <cstdint>
#include <vector>

#include "platform/render/Color.h"

namespace engine {

class Image {
 public:
  Image() = default;
  // A width-by-height image filled with one colour; a size below 1 gives an empty image.
  Image(int width, int height, Color fill = Color::Clear());

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Row y counts from the top.
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  void FlipRows();

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;  // width * height * 4
};

}  // namespace engine
