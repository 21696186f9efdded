#pragma once
// Children one below the other, top to bottom (see LayoutGroup).

#include "platform/ui/LayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
