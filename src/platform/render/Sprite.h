#pragma once
// An image to draw on a quad, shared by every renderer that shows it. Copying a sprite copies the
// reference, not the pixels; a default sprite is none (drawn as plain white).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace engine {

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, Image image, float pixelsPerUnit = 100.0f);
  // A picture of the given size that `paint` makes the first time its pixels are asked for (once
  // for the sprite and all its copies), for pictures that may never be shown (a headless run's).
  static Sprite Painted(std::string name, int width, int height, std::function<Image()> paint,
                        float pixelsPerUnit = 100.0f);

  explicit operator bool() const { return image_ != nullptr || painting_ != nullptr; }
  const std::string& Name() const { return name_; }
  // Paints a painted sprite's pixels if it has not yet; nullptr for none.
  const Image* GetImage() const;
  // In pixels, without painting; 0 for none.
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Size in world units at scale 1 (a sprite of none is 1 by 1).
  float WorldWidth() const;
  float WorldHeight() const;
  // Stable for the life of the pixels; lets a back end cache its texture.
  std::uint64_t Serial() const { return serial_; }

  friend bool operator==(const Sprite& a, const Sprite& b) {
    return a.image_ == b.image_ && a.painting_ == b.painting_;
  }

 private:
  struct Painting;

  std::string name_;
  std::shared_ptr<const Image> image_;
  std::shared_ptr<Painting> painting_;
  int width_ = 0;
  int height_ = 0;
  float pixelsPerUnit_ = 100.0f;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
