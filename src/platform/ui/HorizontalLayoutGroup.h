#pragma once
// Children side by side, left to right (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine
