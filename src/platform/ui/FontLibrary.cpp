/*
 * Measures, wraps and draws text with SDL_ttf. Layout decodes the text, picks a face for each
 * character, splits it into lines and runs of one face, and hashes the result into a key;
 * Rasterize then draws those runs at the positions Layout stored, so it needs a layout made here.
 * Both go through Impl, which starts the font engine on first need, keeps opened fonts in a
 * bounded cache and remembers which faces are missing. Without a usable font, sizes are estimated,
 * so layout still works while nothing is drawn.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxOpenFonts = 48;
constexpr int kMaxTextPixels = 8192;  // wider or taller text is not drawn
constexpr char32_t kReplacement = 0xFFFD;

// Each lead byte gives its payload bits and the number of continuation bytes, which add six bits
// each: C3 A9 starts with 3, then (3 << 6) | 0x29 gives U+00E9. Bad input never fails the call but
// turns into replacement characters.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, c = b0 & 0x1F, least = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, least = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, c = b0 & 0x07, least = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= s.size()) {
        ok = false;
        break;
      }
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    // Besides broken sequences this refuses surrogates, values past the Unicode range and overlong
    // forms, which is what least is for: C0 80 decodes to 0, below 0x80, and comes out as two
    // replacement characters, one for each byte.
    if (!ok || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;  // resynchronise on the next byte
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The inverse of DecodeUtf8. It does not check its input, and relies on getting the valid code
// points that DecodeUtf8 produces.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Chinese, Japanese and Korean characters (and full-width forms): a line may break between any
// two of them, as those languages put no spaces between words.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Closing marks never start a line, opening marks never end one.
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01"
      U"\uFF1F\uFF1A\uFF1B\uFF09\u300D\u300F\u3011"
      U"\u3009\u300B\u30FC\u2026";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpening = U"([{\uFF08\u300C\u300E\u3010\u3008\u300A";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Everything that sets one opened font apart from another. Outline and bold are settings on the
// TTF_Font itself, so each combination gets its own handle and no user has to switch them back.
struct FontKey {
  FontFace face;
  int size;
  int outline;
  bool syntheticBold;
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

struct OpenFont {
  FontKey key;
  TTF_Font* font;
  std::uint64_t lastUse;
};

// A character range [begin, end) of the decoded text.
struct Span {
  std::size_t begin;
  std::size_t end;
};

// The 64-bit FNV-1a hash. Numbers go in byte by byte, lowest first, so the value does not depend
// on the machine's byte order.
class Hasher {
 public:
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      hash_ ^= (v >> (8 * i)) & 0xFF;
      hash_ *= 1099511628211ull;
    }
  }
  void Add(std::string_view s) {
    // The length goes in first so that neighbouring strings cannot run together: "ab" then "c"
    // differs from "a" then "bc".
    Add(s.size());
    for (const char c : s) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 1099511628211ull;
    }
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

FontFiles FontFiles::Default() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

struct FontLibrary::Impl {
  FontFiles files;
  int engineState = 0;             // 0 not tried, 1 started, -1 failed
  std::array<int, 3> faceState{};  // 0 not tried, 1 opened, -1 missing
  std::vector<OpenFont> open;
  std::uint64_t uses = 0;

  explicit Impl(FontFiles f) : files(std::move(f)) {}
  ~Impl() {
    // Fonts have to be closed before TTF_Quit shuts the engine down.
    for (auto& f : open)
      TTF_CloseFont(f.font);
    open.clear();
    if (engineState > 0) TTF_Quit();
  }

  // Started with the first font asked for: a run that measures no text never loads the engine.
  bool Ready() {
    if (engineState == 0) {
      // The outcome is kept either way, so a failed start is logged once and not tried again.
      engineState = TTF_Init() == 0 ? 1 : -1;
      if (engineState < 0) LogError("the font engine did not start: {}", TTF_GetError());
    }
    return engineState > 0;
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  const std::filesystem::path& FileOf(FontFace face) const {
    switch (face) {
      case FontFace::Sans:
        return files.sans;
      case FontFace::SansBold:
        return files.sansBold;
      case FontFace::Universal:
        break;
    }
    return files.universal;
  }

  // Returns the cached font for the key or opens it, and null when the engine or the font is not
  // available. The cache owns the result, and a later call may close it to make room, so use the
  // pointer at once and do not store it.
  TTF_Font* Get(const FontKey& key) {
    int& state = faceState[static_cast<std::size_t>(key.face)];
    if (state < 0 || !Ready()) return nullptr;
    ++uses;
    for (auto& f : open) {
      if (f.key == key) {
        f.lastUse = uses;
        return f.font;
      }
    }
    TTF_Font* font = TTF_OpenFontIndex(FileOf(key.face).c_str(), key.size, 0);
    if (!font) {
      // Only a face that has never opened is marked missing. Once one size has opened, a failure
      // at another size returns null for that request alone, and the face stays available.
      if (state == 0) {
        LogWarning("font {} could not be opened ({}): another font stands in",
                   FileOf(key.face).string(), TTF_GetError());
        state = -1;
      }
      return nullptr;
    }
    state = 1;
    if (key.outline > 0) TTF_SetFontOutline(font, key.outline);
    if (key.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Makes room before the new font is added, so the list never grows past the limit and the font
    // just opened cannot be the one closed. uses grows with every request, so the smallest lastUse
    // is the font left unused the longest.
    if (open.size() >= kMaxOpenFonts) {
      auto oldest = std::min_element(open.begin(), open.end(), [](const auto& a, const auto& b) {
        return a.lastUse < b.lastUse;
      });
      TTF_CloseFont(oldest->font);
      open.erase(oldest);
    }
    open.push_back({key, font, uses});
    return font;
  }

  bool Has(FontFace face) {
    int& state = faceState[static_cast<std::size_t>(face)];
    // The state is only known after an attempt, so an untried face is opened once at a modest
    // size. That font stays in the cache like any other.
    if (state == 0) Get({face, 16, 0, false});
    return state > 0;
  }

  // The face that stands in for the wanted one.
  FontFace Resolve(FontFace wanted) {
    // Falls back in order: bold tries the regular face and then the universal one, regular tries
    // the universal one, and universal tries the regular one.
    if (Has(wanted)) return wanted;
    if (wanted == FontFace::SansBold && Has(FontFace::Sans)) return FontFace::Sans;
    if (wanted != FontFace::Universal && Has(FontFace::Universal)) return FontFace::Universal;
    if (wanted == FontFace::Universal && Has(FontFace::Sans)) return FontFace::Sans;
    return wanted;  // none at all: estimated
  }

  FontKey KeyOf(FontFace face, const TextStyle& style, int outline = 0) const {
    // Bold is synthesised for the universal face alone, which has a single file; the sans face has
    // a bold file of its own.
    return {face, style.pixelSize, outline, style.bold && face == FontFace::Universal};
  }

  bool Provides(FontFace face, const TextStyle& style, char32_t c) {
    TTF_Font* font = Get(KeyOf(face, style));
    return font && TTF_GlyphIsProvided32(font, c);
  }

  FontFace FaceFor(char32_t c, const TextStyle& style) {
    // A style that asks for the universal face gets it for every character. Otherwise the sans
    // face is preferred, and the universal one is used only for characters the first lacks and it
    // provides. When neither has the character, the primary face keeps it, so there is always an
    // answer.
    if (style.universal) return Resolve(FontFace::Universal);
    const FontFace primary = Resolve(style.bold ? FontFace::SansBold : FontFace::Sans);
    if (primary == FontFace::Universal || Provides(primary, style, c)) return primary;
    if (Has(FontFace::Universal) && Provides(FontFace::Universal, style, c))
      return FontFace::Universal;
    return primary;
  }

  int Measure(FontFace face, const TextStyle& style, const std::vector<char32_t>& chars, Span span,
              std::string& utf8) {
    // utf8 is an output as well as a buffer: it is left holding the text of the span, which Layout
    // stores as the run's text.
    utf8.clear();
    for (std::size_t i = span.begin; i < span.end; ++i)
      AppendUtf8(utf8, chars[i]);
    if (TTF_Font* font = Get(KeyOf(face, style))) {
      int w = 0, h = 0;
      if (utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
      return w;
    }
    // No font: half an em a character, a whole one for the wide ones.
    int w = 0;
    // At 25 pixels a narrow character counts 13, as the half is rounded up, and a wide one 25.
    for (std::size_t i = span.begin; i < span.end; ++i)
      w += IsWide(chars[i]) ? style.pixelSize : (style.pixelSize + 1) / 2;
    return w;
  }

  void Metrics(FontFace face, const TextStyle& style, int& lineSkip, int& ascent) {
    if (TTF_Font* font = Get(KeyOf(face, style))) {
      lineSkip = TTF_FontLineSkip(font);
      ascent = TTF_FontAscent(font);
    } else {
      // Estimates for a missing font: 16 pixels give a line of 20, from 19.2 rounded up, and an
      // ascent of 16.
      lineSkip = static_cast<int>(std::ceil(style.pixelSize * 1.2));
      ascent = style.pixelSize;
    }
  }
};

FontLibrary::FontLibrary(FontFiles files) : impl_(std::make_unique<Impl>(std::move(files))) {}

FontLibrary::~FontLibrary() = default;

bool FontLibrary::Has(FontFace face) {
  return impl_->Has(face);
}

FontFace FontLibrary::FaceFor(char32_t character, const TextStyle& style) {
  TextStyle s = style;
  // The same range as in Layout, so that both look for the character in a font of the same size.
  s.pixelSize = std::clamp(s.pixelSize, kMinPixelSize, kMaxPixelSize);
  return impl_->FaceFor(character, s);
}

TextLayout FontLibrary::Layout(std::string_view text, const TextStyle& requested,
                               std::optional<float> wrapWidth) {
  Impl& im = *impl_;
  TextStyle style = requested;
  if (style.pixelSize < kMinPixelSize || style.pixelSize > kMaxPixelSize) {
    LogWarning("text size {} px is out of range: using {}", style.pixelSize,
               std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize));
    style.pixelSize = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
  }
  // From here on only the corrected style is used, and it is stored in the layout, so Rasterize
  // works with values already in range.
  style.outlinePixels = std::clamp(style.outlinePixels, 0, style.pixelSize);
  style.alignX = std::isfinite(style.alignX) ? std::clamp(style.alignX, 0.0f, 1.0f) : 0.0f;
  // A missing, infinite or NaN width means no wrapping. A negative one counts as 0, which still
  // puts at least one character on each line.
  const bool wrap = wrapWidth && std::isfinite(*wrapWidth);
  const float limit = wrap ? std::max(0.0f, *wrapWidth) : 0.0f;

  std::vector<char32_t> chars;
  for (char32_t c : DecodeUtf8(text)) {
    // Dropping the carriage return makes a CR LF pair a single line end. A tab becomes one space,
    // so it takes part in breaking and trimming.
    if (c == '\r') continue;
    chars.push_back(c == '\t' ? U' ' : c);
  }

  // One face per character; spaces and line ends keep the face before them, so that a run is
  // not broken for nothing.
  std::vector<FontFace> faces(chars.size());
  std::vector<bool> used(3, false);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i];
    if ((c == ' ' || c == '\n') && i > 0) {
      faces[i] = faces[i - 1];
    } else {
      faces[i] = im.FaceFor(c, style);
    }
    // Line ends are never drawn, so their face must not affect the line height.
    if (c != '\n') used[static_cast<std::size_t>(faces[i])] = true;
  }
  // Empty text, or text of line ends only, has used no face. The face of an ordinary letter then
  // supplies the line height.
  if (std::none_of(used.begin(), used.end(), [](bool u) { return u; }))
    used[static_cast<std::size_t>(im.FaceFor(U'A', style))] = true;

  TextLayout layout;
  layout.style = style;
  for (std::size_t f = 0; f < used.size(); ++f) {
    if (!used[f]) continue;
    int skip = 0, ascent = 0;
    im.Metrics(static_cast<FontFace>(f), style, skip, ascent);
    // All lines share the tallest height and ascent among the faces used, so spacing stays even
    // when only some lines mix faces.
    layout.lineHeight = std::max(layout.lineHeight, skip);
    layout.ascent = std::max(layout.ascent, ascent);
  }

  std::string scratch;
  // Measures run by run, split by face just as the final runs are, so the width tested for
  // wrapping is the width the line will get.
  const auto width = [&](std::size_t begin, std::size_t end) {
    int w = 0;
    for (std::size_t i = begin; i < end;) {
      std::size_t j = i;
      while (j < end && faces[j] == faces[i])
        ++j;
      w += im.Measure(faces[i], style, chars, {i, j}, scratch);
      i = j;
    }
    return w;
  };
  // Spaces at the end of a line do not count towards its width and are left out of it.
  const auto trimEnd = [&](std::size_t begin, std::size_t end) {
    while (end > begin && chars[end - 1] == ' ')
      --end;
    return end;
  };
  // Tells whether a line may start at character i, which has to be at least 1. It is never allowed
  // before a space, so all the spaces between two words stay behind the first one, where they are
  // trimmed.
  const auto canBreak = [&](std::size_t i) {
    const char32_t a = chars[i - 1], b = chars[i];
    if (b == ' ') return false;
    if (a == ' ') return true;
    return (IsWide(a) || IsWide(b)) && !NoBreakBefore(b) && !NoBreakAfter(a);
  };
  const auto fits = [&](std::size_t begin, std::size_t end) {
    return static_cast<float>(width(begin, end)) <= limit;
  };

  std::vector<Span> spans;
  std::size_t p0 = 0;
  // Takes one paragraph at a time. The loop runs once more when p0 equals the size, so text ending
  // in a line end gets a last empty line: "a\n" gives the spans {0, 1} and {2, 2}. Empty text
  // gives no lines.
  while (p0 <= chars.size() && !chars.empty()) {
    std::size_t p1 = p0;
    while (p1 < chars.size() && chars[p1] != '\n')
      ++p1;
    if (!wrap || p0 == p1) {
      spans.push_back({p0, p1});
    } else {
      std::size_t start = p0;
      while (start < p1) {
        const std::size_t whole = trimEnd(start, p1);
        if (fits(start, whole)) {
          spans.push_back({start, whole});
          break;
        }
        // 0 can stand for "none found", as candidates start at start + 1.
        std::size_t best = 0;
        std::size_t firstBreak = p1;
        // Looks for the last break that fits and stops at the first that does not. With room for
        // five equal characters, "aa bb cc" can break at 3 and 6; both fit once trimmed, so the
        // line is "aa bb" and the next starts at 6.
        for (std::size_t i = start + 1; i < p1; ++i) {
          if (!canBreak(i)) continue;
          const std::size_t end = trimEnd(start, i);
          // Breaking here would produce an empty line.
          if (end == start) continue;  // only leading spaces so far
          if (firstBreak == p1) firstBreak = i;
          if (!fits(start, end)) break;
          best = i;
        }
        if (best > 0) {
          spans.push_back({start, trimEnd(start, best)});
          start = best;
        } else {
          // A word wider than the line: as many characters as fit, at least one.
          std::size_t k = start + 1;
          // Stopping at firstBreak keeps characters of the next word out of this piece.
          while (k < firstBreak && fits(start, k + 1))
            ++k;
          spans.push_back({start, k});
          start = k;
        }
        // The spaces at the break belong to neither line. Spaces that open a paragraph are kept.
        while (start < p1 && chars[start] == ' ')
          ++start;
      }
    }
    if (p1 == chars.size()) break;
    p0 = p1 + 1;
  }

  for (const Span& span : spans) {
    TextLine line;
    for (std::size_t i = span.begin; i < span.end;) {
      std::size_t j = i;
      while (j < span.end && faces[j] == faces[i])
        ++j;
      TextRun run;
      run.face = faces[i];
      run.width = im.Measure(run.face, style, chars, {i, j}, run.text);
      run.x = line.width;
      int skip = 0, ascent = 0;
      im.Metrics(run.face, style, skip, ascent);
      // Lowers runs with a smaller ascent so that all baselines meet: with a layout ascent of 20,
      // a run whose ascent is 15 starts 5 pixels down.
      run.y = layout.ascent - ascent;
      line.width += run.width;
      line.text += run.text;
      line.runs.push_back(std::move(run));
      i = j;
    }
    layout.width = std::max(layout.width, line.width);
    layout.lines.push_back(std::move(line));
  }
  // Needs a pass of its own, since the widest line is known only now. With alignX 0.5 and a layout
  // 100 wide, a line of 60 starts at 20.
  for (TextLine& line : layout.lines)
    line.x =
        static_cast<int>(std::lround(style.alignX * static_cast<float>(layout.width - line.width)));
  layout.height = static_cast<int>(layout.lines.size()) * layout.lineHeight;

  // The key covers what Rasterize draws from, so anything new that changes the picture has to be
  // added here. alignX and the ascent count through line.x and run.y, and the height follows from
  // the lines.
  Hasher h;
  h.Add(static_cast<std::uint64_t>(style.pixelSize));
  h.Add(static_cast<std::uint64_t>(style.bold) |
        (static_cast<std::uint64_t>(style.universal) << 1));
  h.Add(static_cast<std::uint64_t>(style.outlinePixels));
  h.Add(static_cast<std::uint64_t>(layout.lineHeight));
  h.Add(static_cast<std::uint64_t>(layout.width));
  for (const TextLine& line : layout.lines) {
    h.Add(static_cast<std::uint64_t>(line.x));
    for (const TextRun& run : line.runs) {
      h.Add(static_cast<std::uint64_t>(run.face));
      // Neither value is negative, as x sums widths and y is measured from the largest ascent, so
      // the two halves do not overlap.
      h.Add(static_cast<std::uint64_t>(run.x) | (static_cast<std::uint64_t>(run.y) << 32));
      h.Add(run.text);
    }
    // Marks the end of the line, so the same runs divided differently over lines hash differently.
    h.Add(std::string_view("\n"));
  }
  layout.key = h.Value();
  return layout;
}

namespace {

// Takes the coverage (alpha) of a rendered surface into one channel of the image, keeping the
// larger value where pieces overlap.
void TakeCoverage(SDL_Surface* surface, Image& image, int left, int top, int channel) {
  // Takes ownership of the surface and frees it on every path. A failed render arrives as null and
  // leaves the image as it was.
  if (!surface) return;
  if (surface->format->BytesPerPixel != 4 || surface->format->Amask == 0) {
    SDL_FreeSurface(surface);
    return;
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const Uint32 mask = surface->format->Amask;
  const int shift = surface->format->Ashift;
  auto& bytes = image.Bytes();
  for (int y = 0; y < surface->h; ++y) {
    const int iy = top + y;
    // Glyphs can reach outside the box computed from measured widths, so pixels beyond the image
    // are skipped.
    if (iy < 0 || iy >= image.Height()) continue;
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                        static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      const int ix = left + x;
      if (ix < 0 || ix >= image.Width()) continue;
      const auto a = static_cast<std::uint8_t>((row[x] & mask) >> shift);
      auto& dst = bytes[(static_cast<std::size_t>(iy) * static_cast<std::size_t>(image.Width()) +
                         static_cast<std::size_t>(ix)) *
                            4 +
                        static_cast<std::size_t>(channel)];
      dst = std::max(dst, a);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

}  // namespace

// Draws a layout into an image of masks, not colours: the first channel holds the coverage of the
// letters and the second that of their outline, which lets both be coloured later. The image is
// larger than the layout by the outline on each side. An empty image means there was nothing to
// draw, no font or too large a size.
Image FontLibrary::Rasterize(const TextLayout& layout) {
  Impl& im = *impl_;
  const int o = layout.style.outlinePixels;
  const int w = layout.width + 2 * o;
  const int h = layout.height + 2 * o;
  if (layout.lines.empty() || layout.width <= 0 || h <= 0) return {};
  // A layout made without fonts has estimated sizes, but there are no glyphs to fill them with.
  if (!im.Has(FontFace::Sans) && !im.Has(FontFace::SansBold) && !im.Has(FontFace::Universal))
    return {};
  if (w > kMaxTextPixels || h > kMaxTextPixels) {
    LogWarning("text of {}x{} pixels is too large to draw", w, h);
    return {};
  }
  Image image(w, h, Color::Clear());
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const TextLine& line = layout.lines[li];
    const int lineTop = o + static_cast<int>(li) * layout.lineHeight;
    for (const TextRun& run : line.runs) {
      if (run.text.empty()) continue;
      const int left = o + line.x + run.x;
      const int top = lineTop + run.y;
      if (o > 0) {
        // An outlined glyph surface is larger by the outline on every side, so it starts that much
        // further up and left to stay centred on the letters: with an outline of 2, letters at 2
        // get their outline at 0.
        if (TTF_Font* font = im.Get(im.KeyOf(run.face, layout.style, o)))
          TakeCoverage(TTF_RenderUTF8_Blended(font, run.text.c_str(), white), image, left - o,
                       top - o, 1);
      }
      if (TTF_Font* font = im.Get(im.KeyOf(run.face, layout.style)))
        TakeCoverage(TTF_RenderUTF8_Blended(font, run.text.c_str(), white), image, left, top, 0);
    }
  }
  // Opaque where anything shows, so the picture also reads in an image viewer.
  auto& bytes = image.Bytes();
  // Each pixel is four bytes, and the alpha takes the larger of the letter and outline coverage.
  for (std::size_t i = 0; i < bytes.size(); i += 4)
    bytes[i + 3] = std::max(bytes[i], bytes[i + 1]);
  return image;
}

}  // namespace engine
