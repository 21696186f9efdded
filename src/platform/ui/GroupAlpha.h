#pragma once
// Something on a canvas object whose alpha multiplies everything drawn at and below that object:
// a fading group. Several groups on one branch multiply.

namespace engine {

class GroupAlpha {
 public:
  virtual ~GroupAlpha() = default;
  virtual float GroupOpacity() const = 0;

 protected:
  GroupAlpha() = default;
  GroupAlpha(const GroupAlpha&) = default;
  GroupAlpha& operator=(const GroupAlpha&) = default;
};

}  // namespace engine
