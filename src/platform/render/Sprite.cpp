/*
 * Holds a sprite's pixels in one of two forms: an image given up front, or a painting that
 * GetImage makes on first request. Copies share the pixels and the serial, so one painting serves
 * them all. A sprite refused for lack of pixels keeps its name, but its size and serial stay 0 and
 * it tests false.
 */
#include "platform/render/Sprite.h"

#include <atomic>
#include <mutex>

#include "platform/log/Log.h"

namespace engine {
namespace {

// Counts from 1, which leaves serial 0 to sprites without pixels.
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

float CheckedPixelsPerUnit(const std::string& name, float pixelsPerUnit) {
  // NaN fails this comparison too, so it also becomes 100.
  if (pixelsPerUnit > 0) return pixelsPerUnit;
  LogWarning("sprite '{}': pixels per unit {} is not positive, using 100", name, pixelsPerUnit);
  return 100.0f;
}

}  // namespace

Sprite::Sprite(std::string name, Image image, float pixelsPerUnit)
    : name_(std::move(name)), pixelsPerUnit_(CheckedPixelsPerUnit(name_, pixelsPerUnit)) {
  if (image.Empty()) {
    LogWarning("sprite '{}' has no pixels", name_);
    return;
  }
  width_ = image.Width();
  height_ = image.Height();
  image_ = std::make_shared<const Image>(std::move(image));
  serial_ = NextSerial();
}

struct Sprite::Painting {
  std::once_flag once;
  std::function<Image()> paint;
  Image image;
};

Sprite Sprite::Painted(std::string name, int width, int height, std::function<Image()> paint,
                       float pixelsPerUnit) {
  Sprite sprite;
  sprite.name_ = std::move(name);
  sprite.pixelsPerUnit_ = CheckedPixelsPerUnit(sprite.name_, pixelsPerUnit);
  if (width <= 0 || height <= 0 || !paint) {
    LogWarning("sprite '{}' has no pixels", sprite.name_);
    return sprite;
  }
  sprite.painting_ = std::make_shared<Painting>();
  sprite.painting_->paint = std::move(paint);
  sprite.width_ = width;
  sprite.height_ = height;
  sprite.serial_ = NextSerial();
  return sprite;
}

const Image* Sprite::GetImage() const {
  if (!painting_) return image_.get();
  // Threads asking at once wait here for a single paint. If paint throws, the flag stays unset and
  // a later call tries again.
  std::call_once(painting_->once, [&] {
    Image painted = painting_->paint();
    if (painted.Width() != width_ || painted.Height() != height_) {
      LogWarning("sprite '{}' was painted {}x{}, not {}x{}: drawn blank", name_, painted.Width(),
                 painted.Height(), width_, height_);
      // Width and Height have already reported the declared size, so the blank image keeps it.
      painted = Image(width_, height_);
    }
    painting_->image = std::move(painted);
    // Frees whatever the function captured, since it will not run again.
    painting_->paint = nullptr;
  });
  return &painting_->image;
}

float Sprite::WorldWidth() const {
  return *this ? static_cast<float>(width_) / pixelsPerUnit_ : 1.0f;
}

float Sprite::WorldHeight() const {
  return *this ? static_cast<float>(height_) / pixelsPerUnit_ : 1.0f;
}

}  // namespace engine
