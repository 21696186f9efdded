/*
 * Stores an image as one byte array and converts between float colours and 8-bit channels. Pixel
 * and SetPixel share the same bounds check and index formula, and FlipRows turns the picture
 * upside down in place.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Clamps to [0, 1] and rounds to the nearest byte: 0.5 becomes 127.5, then 128, and anything above
// 1 gives 255.
std::uint8_t ToByte(float v) {
  if (!(v > 0)) return 0;  // also NaN
  // Half away from zero, as lround: in double, adding a half never carries a float past the next
  // whole number, and it spares a library call per channel.
  return static_cast<std::uint8_t>(static_cast<double>(std::min(v, 1.0f) * 255.0f) + 0.5);
}

}  // namespace

Image::Image(int width, int height, Color fill) {
  // Returning here leaves both sizes at 0 and no bytes, which is what Empty() reports.
  if (width < 1 || height < 1) return;
  width_ = width;
  height_ = height;
  // Widened before multiplying: 30000 by 30000 pixels need 3.6 billion bytes, more than an int
  // holds.
  bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (std::size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = ToByte(fill.r);
    bytes_[i + 1] = ToByte(fill.g);
    bytes_[i + 2] = ToByte(fill.b);
    bytes_[i + 3] = ToByte(fill.a);
  }
}

// Outside the image this reads as Color::Clear(), so callers may sample past the edges.
Color Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Four bytes a pixel, row by row: in an image 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4 =
  // 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4;
  return Color::FromBytes(bytes_[i], bytes_[i + 1], bytes_[i + 2], bytes_[i + 3]);
}

// Writes outside the image are dropped silently.
void Image::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(x)) *
                        4;
  bytes_[i] = ToByte(color.r);
  bytes_[i + 1] = ToByte(color.g);
  bytes_[i + 2] = ToByte(color.b);
  bytes_[i + 3] = ToByte(color.a);
}

void Image::FlipRows() {
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  // Each step swaps a row with its mirror, so only half are visited; going further would swap them
  // back. With 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    auto top = bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row);
    auto bottom = bytes_.begin() +
                  static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height_ - 1 - y) * row);
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
  }
}

}  // namespace engine
