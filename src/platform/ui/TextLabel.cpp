/*
 * Turns a string and its style into a laid-out block and places that block in the label's
 * rectangle. Measuring and drawing both build a request in screen pixels and take the layout from
 * a cache, which asks the font library again only when the request differs. Results are divided by
 * the canvas scale to return to canvas units. Setters therefore only store values; the next
 * measure or draw picks them up.
 */
#include "platform/ui/TextLabel.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void TextLabel::SetFontSize(float size) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(size > 0) || !std::isfinite(size)) {
    LogWarning("label '{}': font size {} ignored", Name(), size);
    return;
  }
  fontSize_ = size;
}

void TextLabel::SetOutlineWidth(float width) {
  if (!(width >= 0) || !std::isfinite(width)) {
    LogWarning("label '{}': outline width {} ignored", Name(), width);
    return;
  }
  outlineWidth_ = width;
}

float TextLabel::Scale() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Holds what the layout depends on; colours are left out, so recolouring keeps the cached layout.
// Size 48 at scale 0.5 asks for 24 pixels, and a visible outline never rounds down to nothing.
TextLabel::Request TextLabel::RequestFor(float rectWidth, float scale, bool wrap) const {
  Request r;
  r.text = text_;
  r.style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
  r.style.bold = bold_;
  r.style.universal = universal_;
  if (outlineWidth_ > 0 && outlineColor_.a > 0)
    r.style.outlinePixels = std::max(1, static_cast<int>(std::lround(outlineWidth_ * scale)));
  r.style.alignX = AlignmentFraction(alignment_).x;
  if (wrap) r.wrapWidth = rectWidth * scale;
  return r;
}

// The returned reference is to the cache's own pointer, so a later call with another request
// replaces what it refers to. Copy the shared pointer to keep a layout longer.
const std::shared_ptr<const TextLayout>& TextLabel::LayoutFor(const Request& request,
                                                              Cached& cache) const {
  if (!cache.layout || cache.request != request) {
    FontLibrary& fonts = UiSystem::Ensure(GetScene()).Fonts();
    cache.layout = std::make_shared<const TextLayout>(
        fonts.Layout(request.text, request.style, request.wrapWidth));
    cache.request = request;
  }
  return cache.layout;
}

const std::shared_ptr<const TextLayout>& TextLabel::LayoutIn(const UiRect& rect,
                                                             float scale) const {
  return LayoutFor(RequestFor(rect.Width(), scale, wrapping_), shown_);
}

const TextLayout& TextLabel::Layout() const {
  return *LayoutIn(RectTransform::PlacementOf(Object()).rect, Scale());
}

glm::vec2 TextLabel::TextSize() const {
  const TextLayout& layout = Layout();
  return glm::vec2(static_cast<float>(layout.width), static_cast<float>(layout.height)) / Scale();
}

UiRect TextLabel::TextRectIn(const UiRect& rect, const TextLayout& layout, float scale) const {
  const glm::vec2 size =
      glm::vec2(static_cast<float>(layout.width), static_cast<float>(layout.height)) / scale;
  const glm::vec2 f = AlignmentFraction(alignment_);
  // Free space is shared out by the alignment fraction: 80 wide text centred in a 200 wide
  // rectangle starts 60 from its left. With y up, the top is measured down from the upper edge.
  const float left = rect.min.x + f.x * (rect.Width() - size.x);
  const float top = rect.max.y - f.y * (rect.Height() - size.y);
  return {{left, top - size.y}, {left + size.x, top}};
}

UiRect TextLabel::TextRect() const {
  const UiRect rect = RectTransform::PlacementOf(Object()).rect;
  const float scale = Scale();
  return TextRectIn(rect, *LayoutIn(rect, scale), scale);
}

float TextLabel::PreferredWidth() const {
  const float scale = Scale();
  // A cache of its own keeps this from evicting the wrapped layout when both are asked for in
  // turn. The width of 0 is unused without wrapping.
  return static_cast<float>(LayoutFor(RequestFor(0, scale, false), unwrapped_)->width) / scale;
}

float TextLabel::PreferredHeight() const {
  return TextSize().y;
}

void TextLabel::AppendDrawing(UiDrawList& out, const UiPlacement& placement,
                              float pixelsPerUnit) const {
  const Color color = DrawnColor();
  const std::shared_ptr<const TextLayout>& layout = LayoutIn(placement.rect, pixelsPerUnit);
  if (layout->lines.empty() || layout->width <= 0) return;
  Color outline = outlineColor_ * Tint();
  // The outline fades along with the glyphs.
  outline.a *= color.a;
  if (color.a <= 0 && (layout->style.outlinePixels == 0 || outline.a <= 0)) return;

  UiRect block = TextRectIn(placement.rect, *layout, pixelsPerUnit);
  // The quad grows by the outline on all sides, converted back from pixels to canvas units,
  // because its texture coordinates span text and outline together.
  const float o = static_cast<float>(layout->style.outlinePixels) / pixelsPerUnit;
  block.min -= glm::vec2(o);
  block.max += glm::vec2(o);

  // Upright and unscaled, the glyphs land on whole pixels and stay sharp.
  UiPlacement snapped = placement;
  const glm::mat3& m = placement.toScreen;
  if (m[0][1] == 0 && m[1][0] == 0 && std::abs(m[0][0] - pixelsPerUnit) < 1e-4f &&
      std::abs(m[1][1] - pixelsPerUnit) < 1e-4f) {
    const glm::vec2 corner = placement.ToScreen({block.min.x, block.max.y});
    // A top-left corner at (10.3, 50.8) gives a shift of (-0.3, 0.2), added to the matrix's
    // translation column.
    const glm::vec2 shift = glm::round(corner) - corner;
    snapped.toScreen[2] += glm::vec3(shift, 0.0f);
  }

  const std::size_t first = out.vertices.size();
  ui_geometry::AppendQuad(out, snapped, block, {{0, 0}, {1, 1}}, color);
  UiBatch batch;
  batch.kind = UiBatch::Kind::Text;
  // Sharing ownership keeps the layout alive for the batch even if the label lays out new text
  // meanwhile.
  batch.text = layout;
  batch.outlineColor = layout->style.outlinePixels > 0 ? outline : Color::Clear();
  batch.first = first;
  batch.count = out.vertices.size() - first;
  out.batches.push_back(std::move(batch));
}

}  // namespace engine
