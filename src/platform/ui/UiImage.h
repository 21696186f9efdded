#pragma once
// A picture on a canvas: a sprite (plain white when none) stretched over its rectangle, times its
// colour; or part of it, filled from one side or round from the centre, as progress bars and
// timers show. Its corners may be rounded and it may cast a soft shadow, for the look of a
// button or a card without a picture of one.

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

class UiImage : public Graphic {
 public:
  // Drawn under the image: its rounded rectangle moved by `offset` (canvas units), fading out
  // over `softness` across its edge. None while the colour is clear.
  struct Shadow {
    Color color = Color::Clear();
    glm::vec2 offset{0.0f};
    float softness = 0.0f;
  };

  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: horizontal from the left (0) or right (1); vertical from the bottom (0) or top
  // (1); radial from the bottom (0), right (1), top (2) or left (3).
  static constexpr int kOriginLeft = 0;
  static constexpr int kOriginRight = 1;
  static constexpr int kOriginBottom = 0;
  static constexpr int kOriginTop = 1;

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // The part shown, 0 to 1 (clamped), for a filled image.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int FillOrigin() const { return fillOrigin_; }
  // Out of range for the method: ignored, with a log line.
  void SetFillOrigin(int origin);
  // The way a radial fill turns (clockwise by default).
  bool FillClockwise() const { return clockwise_; }
  void SetFillClockwise(bool clockwise) { clockwise_ = clockwise; }

  // Canvas units, at most half the shorter side when drawn; 0 for square corners. A radial fill
  // keeps square corners. Negative or not finite: ignored, with a log line.
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius);
  const Shadow& GetShadow() const { return shadow_; }
  // A negative or not finite softness is taken as 0, with a log line.
  void SetShadow(const Shadow& shadow);

  // Sizes the rectangle to the sprite's pixels (one canvas unit each).
  void SetNativeSize();

  void AppendDrawing(UiDrawList& out, const UiPlacement& placement,
                     float pixelsPerUnit) const override;
  // The sprite's pixel size; no wish for an image without a sprite.
  glm::vec2 PreferredSize() const override;

 private:
  Sprite sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool clockwise_ = true;
  float cornerRadius_ = 0.0f;
  Shadow shadow_;
};

}  // namespace engine
