#pragma once
// An image to draw on a quad, shared by every renderer that shows it. Copying a sprite copies the
// reference, not the pixels; a default sprite is none (drawn as plain white).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace engine {

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, Image image, float pixelsPerUnit = 100.0f);

  explicit operator bool() const { return image_ != nullptr; }
  const std::string& Name() const { return name_; }
  const Image* GetImage() const { return image_.get(); }
  // Size in world units at scale 1 (a sprite of none is 1 by 1).
  float WorldWidth() const;
  float WorldHeight() const;
  // Stable for the life of the pixels; lets a back end cache its texture.
  std::uint64_t Serial() const { return serial_; }

  friend bool operator==(const Sprite& a, const Sprite& b) { return a.image_ == b.image_; }

 private:
  std::string name_;
  std::shared_ptr<const Image> image_;
  float pixelsPerUnit_ = 100.0f;
  std::uint64_t serial_ = 0;
};

}  // namespace engine
