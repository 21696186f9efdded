#include "platform/render/Sprite.h"

#include <atomic>

#include "platform/log/Log.h"

namespace engine {
namespace {

std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

}  // namespace

Sprite::Sprite(std::string name, Image image, float pixelsPerUnit)
    : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit) {
  if (!(pixelsPerUnit_ > 0)) {
    LogWarning("sprite '{}': pixels per unit {} is not positive, using 100", name_, pixelsPerUnit);
    pixelsPerUnit_ = 100.0f;
  }
  if (image.Empty()) {
    LogWarning("sprite '{}' has no pixels", name_);
    return;
  }
  image_ = std::make_shared<const Image>(std::move(image));
  serial_ = NextSerial();
}

float Sprite::WorldWidth() const {
  return image_ ? static_cast<float>(image_->Width()) / pixelsPerUnit_ : 1.0f;
}

float Sprite::WorldHeight() const {
  return image_ ? static_cast<float>(image_->Height()) / pixelsPerUnit_ : 1.0f;
}

}  // namespace engine
