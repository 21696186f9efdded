#pragma once
// Draws a sprite on a quad in its object's xy plane, facing -z, centred on the object. Its size
// is the sprite's world size times the object's scale; a sprite of none draws a 1 by 1 quad.

#include <array>

#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() : Drawable(Shader::Sprite) {}

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  // Multiplies the sprite's pixels.
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  // The quad's corners in world space: bottom left, bottom right, top right, top left.
  std::array<glm::vec3, 4> WorldCorners() const;
  Bounds WorldBounds() const override;

 private:
  Sprite sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
