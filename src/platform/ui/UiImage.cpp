/*
 * Turns an image control's settings into triangles for the canvas. The setters refuse or repair
 * values that could not be drawn, and limits that depend on the rectangle or the fill method are
 * applied at drawing time. AppendDrawing then adds up to two batches to the list: the shadow, and
 * the picture over it. Each batch is a range of the shared vertex array, found from the vertex
 * count before and after the geometry calls.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

void UiImage::SetFillAmount(float amount) {
  // A NaN would come through std::clamp unchanged, so this test has to come first.
  if (!std::isfinite(amount)) {
    LogWarning("image '{}': fill amount {} ignored", Name(), amount);
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::SetFillOrigin(int origin) {
  // The range follows the method set now, so set the method first: origin 3 is accepted only once
  // the method is Radial360.
  const int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
  if (origin < 0 || origin >= count) {
    LogWarning("image '{}': fill origin {} ignored", Name(), origin);
    return;
  }
  fillOrigin_ = origin;
}

void UiImage::SetCornerRadius(float radius) {
  if (!std::isfinite(radius) || radius < 0) {
    LogWarning("image '{}': corner radius {} ignored", Name(), radius);
    return;
  }
  // Kept as given, since the rectangle may change size later; AppendDrawing limits it to half the
  // shorter side.
  cornerRadius_ = radius;
}

void UiImage::SetShadow(const Shadow& shadow) {
  // The whole shadow is taken first and bad fields are then repaired, so one bad number does not
  // lose the colour.
  shadow_ = shadow;
  if (!std::isfinite(shadow.softness) || shadow.softness < 0) {
    LogWarning("image '{}': shadow softness {} taken as 0", Name(), shadow.softness);
    shadow_.softness = 0;
  }
  if (!std::isfinite(shadow.offset.x) || !std::isfinite(shadow.offset.y)) {
    LogWarning("image '{}': shadow offset ignored", Name());
    shadow_.offset = glm::vec2(0.0f);
  }
}

void UiImage::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  // Without a sprite PreferredSize gives -1, which must not become the size.
  if (!rt || !sprite_) return;
  rt->SetSize(PreferredSize());
}

glm::vec2 UiImage::PreferredSize() const {
  if (!sprite_) return glm::vec2(-1.0f);
  return {static_cast<float>(sprite_.Width()), static_cast<float>(sprite_.Height())};
}

namespace {

// A negative `by` shrinks. A side from 0 to 4 shrunk by 1 runs from 1 to 3; shrunk by 3 it would
// run from 3 to 1, so it collapses to its centre, 2.
UiRect Grown(const UiRect& r, float by) {
  UiRect g{r.min - by, r.max + by};
  // Shrunk past nothing: a point in the middle.
  if (g.min.x > g.max.x) g.min.x = g.max.x = r.Center().x;
  if (g.min.y > g.max.y) g.min.y = g.max.y = r.Center().y;
  return g;
}

// The outline filled from its centre, then a one-pixel fringe fading out round it, so the curve
// has no stairs.
void AppendRounded(UiDrawList& out, const UiPlacement& placement, const UiRect& r, float radius,
                   float pixel, int segments, const Color& color) {
  const UiRect fullUv = r;
  std::vector<ui_geometry::Point> fan = ui_geometry::RoundedRect(r, radius, segments, fullUv);
  // The radius grows with the rectangle, so both arcs of a corner share a centre and the fringe is
  // equally wide all round. The segment count must match for the points to pair up.
  const std::vector<ui_geometry::Point> fringe =
      ui_geometry::RoundedRect(Grown(r, pixel), radius + pixel, segments, fullUv);
  // Copied before the insertion below puts the centre in front; repeated at the end, it closes the
  // last wedge of the fan.
  const ui_geometry::Point start = fan.front();
  fan.insert(fan.begin(), {r.Center(), {0.5f, 0.5f}});
  fan.push_back(start);
  ui_geometry::AppendFan(out, placement, fan, color);
  Color clear = color;
  clear.a = 0;
  // Skips the centre and leaves out the closing point: with 4 segments the fan holds 22 points and
  // the band takes the 20 of the outline.
  ui_geometry::AppendBand(out, placement, std::span(fan).subspan(1, fringe.size()), fringe, color,
                          clear);
}

}  // namespace

void UiImage::AppendDrawing(UiDrawList& out, const UiPlacement& placement,
                            float pixelsPerUnit) const {
  const Color color = DrawnColor();
  if (color.a <= 0.0f) return;
  const UiRect& r = placement.rect;
  // One screen pixel in canvas units: at 2 pixels per unit it is 0.5.
  const float pixel = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
  const float radius = std::min({cornerRadius_, r.Width() * 0.5f, r.Height() * 0.5f});
  const int segments = ui_geometry::CornerSegments(radius / pixel);
  const bool whole = type_ == Type::Simple || fillAmount_ >= 1.0f;

  // A partly filled image casts no shadow.
  if (shadow_.color.a > 0 && whole) {
    const std::size_t first = out.vertices.size();
    Color inner = shadow_.color;
    // The shadow fades together with the image.
    inner.a *= color.a;
    Color outer = inner;
    outer.a = 0;
    // Half the softness falls inside the edge and half outside: 8 gives 4 each way. At least a
    // pixel is kept, so a hard shadow still has a smooth edge.
    const float half = std::max(shadow_.softness * 0.5f, pixel);
    const UiRect at{r.min + shadow_.offset, r.max + shadow_.offset};
    const UiRect core = Grown(at, -half);
    const float coreRadius = std::max(radius - half, 0.0f);
    std::vector<ui_geometry::Point> fan =
        ui_geometry::RoundedRect(core, coreRadius, segments, core);
    // The edge lies two halves outside the core, so its radius is larger by as much: radius 10 and
    // half 4 give 6 for the core and 14 here.
    const std::vector<ui_geometry::Point> edge =
        ui_geometry::RoundedRect(Grown(at, half), coreRadius + 2.0f * half, segments, core);
    // The bare outline is kept for the band, before the fan gains its centre and closing point.
    const std::vector<ui_geometry::Point> rim = fan;
    fan.insert(fan.begin(), {core.Center(), {0.5f, 0.5f}});
    fan.push_back(rim.front());
    ui_geometry::AppendFan(out, placement, fan, inner);
    ui_geometry::AppendBand(out, placement, rim, edge, inner, outer);
    UiBatch shadow;
    shadow.kind = UiBatch::Kind::Image;  // plain white: the shadow has no picture
    shadow.first = first;
    shadow.count = out.vertices.size() - first;
    out.batches.push_back(std::move(shadow));
  }

  // Counted again so that the picture's batch starts after the shadow's vertices.
  const std::size_t first = out.vertices.size();
  const UiRect fullUv{{0, 0}, {1, 1}};
  const bool rounded = radius > 0 && fillMethod_ != FillMethod::Radial360;
  if (whole && rounded) {
    AppendRounded(out, placement, r, radius, pixel, segments, color);
  } else if (whole) {
    ui_geometry::AppendQuad(out, placement, r, fullUv, color);
  } else if (fillAmount_ > 0.0f) {
    const float f = fillAmount_;
    // The method may have changed since the origin was accepted: a radial 3 becomes 1 for a bar.
    const int origin = std::clamp(fillOrigin_, 0, fillMethod_ == FillMethod::Radial360 ? 3 : 1);
    switch (fillMethod_) {
      case FillMethod::Horizontal:
      case FillMethod::Vertical: {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        const bool fromMin = origin == (horizontal ? kOriginLeft : kOriginBottom);
        // The rounded outline cut where the fill ends, so a bar keeps its round ends.
        const glm::vec2 axis = horizontal ? glm::vec2(1, 0) : glm::vec2(0, 1);
        const float lo = glm::dot(r.min, axis), hi = glm::dot(r.max, axis);
        // For a bar from 0 to 200 filled to 0.25, the cut is at 50 from the minimum side and at
        // 150 from the other.
        const float cut = fromMin ? lo + (hi - lo) * f : hi - (hi - lo) * f;
        const std::vector<ui_geometry::Point> outline =
            ui_geometry::RoundedRect(r, rounded ? radius : 0.0f, rounded ? segments : 1, r);
        // ClipConvex keeps what lies below a limit; negating both axis and cut keeps the part
        // above it instead.
        const std::vector<ui_geometry::Point> part =
            fromMin ? ui_geometry::ClipConvex(outline, axis, cut)
                    : ui_geometry::ClipConvex(outline, -axis, -cut);
        ui_geometry::AppendFan(out, placement, part, color);
        break;
      }
      case FillMethod::Radial360: {
        const auto fan = ui_geometry::RadialFill(r, f, origin, clockwise_);
        ui_geometry::AppendFan(out, placement, fan, color);
        break;
      }
    }
  }
  // Nothing was added, as with a fill amount of 0, so no empty batch is left in the list.
  if (out.vertices.size() == first) return;
  UiBatch batch;
  batch.kind = UiBatch::Kind::Image;
  batch.sprite = sprite_;
  batch.first = first;
  batch.count = out.vertices.size() - first;
  out.batches.push_back(std::move(batch));
}

}  // namespace engine
