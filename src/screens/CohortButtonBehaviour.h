#pragma once
// One cohort of the tester's list: its name on the button, and a click that makes it the
// player's cohort at once (the experiments are re-applied and the level answers the change).

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class TextLabel;
}

class CohortButtonBehaviour : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> CohortText;
  std::string cohort;

  void Initialize(const std::string& name);
  // Bound to the button.
  void OnClick();
};
