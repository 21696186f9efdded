#pragma once
// Something with an opacity that tweens and clips can fade: images, labels, panel groups.
// Implemented by components; a fade holds a weak handle to the component, never the pointer.

namespace engine {

class Fadable {
 public:
  virtual ~Fadable() = default;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;

 protected:
  Fadable() = default;
  Fadable(const Fadable&) = default;
  Fadable& operator=(const Fadable&) = default;
};

}  // namespace engine
