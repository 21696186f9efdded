#pragma once
// Something whose opacity a fade can drive (images and text labels).

namespace engine {

class Fadable {
 public:
  virtual ~Fadable() = default;
  // Opacity from 0 (invisible) to 1.
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
