#pragma once
// What a control asks of the layout group above it: a size of its own, or to be left out.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace engine {

class LayoutElement : public Component {
 public:
  // Left where it is by the group, and taking no room.
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
  // Canvas units; negative (the default) leaves that side to the control's own wish.
  const glm::vec2& PreferredSize() const { return preferred_; }
  void SetPreferredSize(const glm::vec2& size) { preferred_ = size; }

 private:
  bool ignoreLayout_ = false;
  glm::vec2 preferred_{-1.0f};
};

}  // namespace engine
