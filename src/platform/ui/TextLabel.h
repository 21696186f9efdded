#pragma once
// Text on a canvas: a UTF-8 string in a colour and a size, aligned and (optionally) wrapped in
// its rectangle, with an optional outline. Latin text is drawn with DejaVu Sans (bold on
// request), anything it lacks (Chinese, Japanese, Korean) with the universal font, which a label
// can also be told to use for everything.
//
// The text is laid out by the font library at the canvas's scale, so its measures (in canvas
// units here, in pixels in Layout()) are exact and the same in every back end. Text that does
// not fit its rectangle runs over it.

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace engine {

class TextLabel : public Graphic {
 public:
  static constexpr float kDefaultFontSize = 48.0f;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Canvas units: the font's size at the reference resolution.
  float FontSize() const { return fontSize_; }
  // Ignored, with a log line, unless positive.
  void SetFontSize(float size);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) { alignment_ = alignment; }
  // Whether lines are broken to fit the rectangle's width (on by default).
  bool Wrapping() const { return wrapping_; }
  void SetWrapping(bool wrapping) { wrapping_ = wrapping; }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  bool UseUniversalFont() const { return universal_; }
  void SetUseUniversalFont(bool universal) { universal_ = universal; }
  const Color& OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& color) { outlineColor_ = color; }
  // Canvas units round the glyphs; 0 (the default) draws no outline.
  float OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(float width);

  // The text as laid out in the rectangle now, in screen pixels.
  const TextLayout& Layout() const;
  int LineCount() const { return static_cast<int>(Layout().lines.size()); }
  // The laid-out text's size, and where it sits in the label's own space (canvas units; the
  // outline is not counted).
  glm::vec2 TextSize() const;
  UiRect TextRect() const;
  // Unwrapped width and, at the rectangle's width, height: what a layout group asks of it.
  float PreferredWidth() const;
  float PreferredHeight() const;
  glm::vec2 PreferredSize() const override { return {PreferredWidth(), PreferredHeight()}; }

  void AppendDrawing(UiDrawList& out, const UiPlacement& placement,
                     float pixelsPerUnit) const override;

 private:
  struct Request {
    std::string text;
    TextStyle style;
    std::optional<float> wrapWidth;
    friend bool operator==(const Request&, const Request&) = default;
  };
  struct Cached {
    std::optional<Request> request;
    std::shared_ptr<const TextLayout> layout;
  };
  float Scale() const;
  Request RequestFor(float rectWidth, float scale, bool wrap) const;
  const std::shared_ptr<const TextLayout>& LayoutFor(const Request& request, Cached& cache) const;
  const std::shared_ptr<const TextLayout>& LayoutIn(const UiRect& rect, float scale) const;
  UiRect TextRectIn(const UiRect& rect, const TextLayout& layout, float scale) const;

  std::string text_;
  float fontSize_ = kDefaultFontSize;
  Alignment alignment_ = Alignment::UpperLeft;
  bool wrapping_ = true;
  bool bold_ = false;
  bool universal_ = false;
  Color outlineColor_ = Color::Black();
  float outlineWidth_ = 0.0f;
  mutable Cached shown_;      // at the rectangle's width
  mutable Cached unwrapped_;  // for the preferred width
};

}  // namespace engine
