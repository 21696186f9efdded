#pragma once
// Text broken into lines and into runs of one font, measured in pixels by the font library. The
// same text and style give the same layout in every back end: drawing only puts it in pixels.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class FontFace {
  Sans,       // DejaVu Sans: Latin, Greek, Cyrillic
  SansBold,   // DejaVu Sans Bold
  Universal,  // WQY Micro Hei: also Chinese, Japanese and Korean
};

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  // Every character from the universal font, not only those the Latin one lacks.
  bool universal = false;
  int outlinePixels = 0;
  // Where lines shorter than the widest sit: 0 left, 0.5 centred, 1 right.
  float alignX = 0.0f;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Characters in a row that come from one font.
struct TextRun {
  FontFace face = FontFace::Sans;
  std::string text;  // UTF-8
  int x = 0;         // from the line's left edge
  int y = 0;         // the run's top below the line's top, so that all runs share a baseline
  int width = 0;
};

struct TextLine {
  std::string text;  // UTF-8, without the spaces a wrap broke at
  int x = 0;         // from the left edge of the text block (alignment)
  int width = 0;
  std::vector<TextRun> runs;
};

struct TextLayout {
  TextStyle style;
  std::vector<TextLine> lines;
  int width = 0;       // the widest line
  int height = 0;      // lines times the line height
  int lineHeight = 0;  // from one line's top to the next one's
  int ascent = 0;      // from a line's top to its baseline
  // Equal for layouts that draw the same pixels: lets a back end keep the drawn text.
  std::uint64_t key = 0;
};

}  // namespace engine
