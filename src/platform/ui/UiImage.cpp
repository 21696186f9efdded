#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiGeometry.h"

namespace engine {

void UiImage::SetFillAmount(float amount) {
  if (!std::isfinite(amount)) {
    LogWarning("image '{}': fill amount {} ignored", Name(), amount);
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void UiImage::SetFillOrigin(int origin) {
  const int count = fillMethod_ == FillMethod::Radial360 ? 4 : 2;
  if (origin < 0 || origin >= count) {
    LogWarning("image '{}': fill origin {} ignored", Name(), origin);
    return;
  }
  fillOrigin_ = origin;
}

void UiImage::SetNativeSize() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !sprite_) return;
  rt->SetSize(PreferredSize());
}

glm::vec2 UiImage::PreferredSize() const {
  if (!sprite_) return glm::vec2(-1.0f);
  const Image* image = sprite_.GetImage();
  return {static_cast<float>(image->Width()), static_cast<float>(image->Height())};
}

void UiImage::AppendDrawing(UiDrawList& out, const UiPlacement& placement,
                            float /*pixelsPerUnit*/) const {
  const Color color = DrawnColor();
  if (color.a <= 0.0f) return;
  const std::size_t first = out.vertices.size();
  const UiRect& r = placement.rect;
  const UiRect fullUv{{0, 0}, {1, 1}};
  if (type_ == Type::Simple || fillAmount_ >= 1.0f) {
    ui_geometry::AppendQuad(out, placement, r, fullUv, color);
  } else if (fillAmount_ > 0.0f) {
    const float f = fillAmount_;
    const int origin = std::clamp(fillOrigin_, 0, fillMethod_ == FillMethod::Radial360 ? 3 : 1);
    switch (fillMethod_) {
      case FillMethod::Horizontal: {
        const float w = r.Width() * f;
        const UiRect part = origin == kOriginLeft ? UiRect{r.min, {r.min.x + w, r.max.y}}
                                                  : UiRect{{r.max.x - w, r.min.y}, r.max};
        const UiRect uv =
            origin == kOriginLeft ? UiRect{{0, 0}, {f, 1}} : UiRect{{1 - f, 0}, {1, 1}};
        ui_geometry::AppendQuad(out, placement, part, uv, color);
        break;
      }
      case FillMethod::Vertical: {
        const float h = r.Height() * f;
        const UiRect part = origin == kOriginBottom ? UiRect{r.min, {r.max.x, r.min.y + h}}
                                                    : UiRect{{r.min.x, r.max.y - h}, r.max};
        const UiRect uv =
            origin == kOriginBottom ? UiRect{{0, 0}, {1, f}} : UiRect{{0, 1 - f}, {1, 1}};
        ui_geometry::AppendQuad(out, placement, part, uv, color);
        break;
      }
      case FillMethod::Radial360: {
        const auto fan = ui_geometry::RadialFill(r, f, origin, clockwise_);
        ui_geometry::AppendFan(out, placement, fan, color);
        break;
      }
    }
  }
  if (out.vertices.size() == first) return;
  UiBatch batch;
  batch.kind = UiBatch::Kind::Image;
  batch.sprite = sprite_;
  batch.first = first;
  batch.count = out.vertices.size() - first;
  out.batches.push_back(std::move(batch));
}

}  // namespace engine
