#pragma once
// The TrueType fonts of the screen controls, and the one place that measures, wraps and draws
// text, so that the window and the headless back ends agree to the pixel.
//
// The Latin font has no Chinese, Japanese or Korean characters and the font engine does not fall
// back by itself: each character is given the Latin font when it has the character, else the
// universal one. A font file that cannot be opened is logged once and the other font stands in;
// with no font at all, text is measured by a rough estimate and drawn as nothing.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/render/Image.h"
#include "platform/ui/TextLayout.h"

namespace engine {

struct FontFiles {
  std::filesystem::path sans;
  std::filesystem::path sansBold;
  std::filesystem::path universal;
  // Debian's DejaVu Sans (fonts-dejavu-core) and WQY Micro Hei (fonts-wqy-microhei).
  static FontFiles Default();
};

class FontLibrary {
 public:
  // Pixel sizes are kept within these bounds (with a log line).
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

  explicit FontLibrary(FontFiles files = FontFiles::Default());
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Whether the face's file opened.
  bool Has(FontFace face);
  // The face a character is drawn with in the style.
  FontFace FaceFor(char32_t character, const TextStyle& style);

  // Lays the UTF-8 text out (invalid bytes read as U+FFFD). Lines end at '\n'; with a wrap width
  // (pixels), lines are also broken before they grow wider than it: at spaces, between Chinese,
  // Japanese or Korean characters, and inside a word that is wider than a whole line.
  TextLayout Layout(std::string_view text, const TextStyle& style,
                    std::optional<float> wrapWidth = std::nullopt);

  // The text in pixels: red is the glyphs' coverage, green the outline's; the image is the
  // layout's size plus the outline on every side. Empty for empty text or no fonts.
  Image Rasterize(const TextLayout& layout);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
