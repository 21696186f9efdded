/*
 * Paints a fixed set of three-band flags in memory and hands them out as sprites. Make triggers
 * the painting on its first call; PaintFlags lists the designs and Draw fills in their pixels.
 */
#include "race/NameFlags.h"

#include <array>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Image.h"

namespace {

// Three equal bands, side by side along x when vertical, otherwise stacked along y.
struct Stripes {
  std::array<engine::Color, 3> colors;
  bool vertical;
};

engine::Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return engine::Color::FromBytes(r, g, b);
}

engine::Image Draw(const Stripes& stripes) {
  engine::Image image(NameFlags::kWidth, NameFlags::kHeight);
  for (int y = 0; y < NameFlags::kHeight; ++y) {
    for (int x = 0; x < NameFlags::kWidth; ++x) {
      // Multiplying before the integer division keeps the band within 0 to 2: at a width of 30, x
      // 9 gives 0, x 10 gives 1 and x 29 gives 2.
      const int band = stripes.vertical ? x * 3 / NameFlags::kWidth : y * 3 / NameFlags::kHeight;
      image.SetPixel(x, y, stripes.colors[static_cast<std::size_t>(band)]);
    }
  }
  return image;
}

std::vector<engine::Sprite> PaintFlags() {
  const engine::Color red = Rgb(214, 40, 40);
  const engine::Color white = Rgb(245, 245, 245);
  const engine::Color blue = Rgb(30, 70, 170);
  const engine::Color green = Rgb(20, 140, 70);
  const engine::Color yellow = Rgb(250, 205, 30);
  const engine::Color black = Rgb(25, 25, 25);
  const engine::Color orange = Rgb(245, 130, 30);
  const engine::Color sky = Rgb(90, 170, 230);
  const std::array<Stripes, 10> designs = {{
      {{red, white, blue}, true},
      {{green, white, red}, true},
      {{black, red, yellow}, false},
      {{white, blue, red}, false},
      {{orange, white, green}, true},
      {{red, yellow, red}, false},
      {{sky, white, sky}, false},
      {{blue, yellow, blue}, true},
      {{green, yellow, red}, true},
      {{white, red, white}, false},
  }};
  std::vector<engine::Sprite> flags;
  // Names count from 1, so the first design is "Flag 1" and the tenth "Flag 10".
  for (std::size_t i = 0; i < designs.size(); ++i)
    flags.emplace_back("Flag " + std::to_string(i + 1), Draw(designs[i]), 100.0f);
  return flags;
}

}  // namespace

std::vector<engine::Sprite> NameFlags::Make() {
  // Painted once: every label shares the pixels, as copies of a sprite do.
  static const std::vector<engine::Sprite> flags = PaintFlags();
  // Returns a copy of the list, so a caller may reorder or trim its own.
  return flags;
}
