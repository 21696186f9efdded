#pragma once
// Opens panels by their object's name a few frames into the run, once the panel manager has
// closed everything and opened the start screens (--open-panel, for screenshots of the
// development panels). A name that is no panel is logged and skipped.

#include <string>
#include <vector>

#include "platform/scene/Component.h"

class PanelOpener : public engine::Component {
 public:
  static constexpr int kFramesBeforeOpening = 10;

  // Set before the component is created.
  std::vector<std::string> panels;

  void OnStart() override;
};
