#pragma once
// A tester's list of every cohort the publisher SDK offers, one button each, made afresh each
// time the panel opens. A button switches the player to its cohort at once (CohortButtonBehaviour).

#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "ui/NuboPanel.h"

namespace engine {
class RectTransform;
}

class CohortSelectionPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data: the button made per cohort (it carries a CohortButtonBehaviour) and where the
  // buttons go.
  engine::Template cohortButtonTemplate;
  engine::Ref<engine::RectTransform> content;

  void OnCloseClick();

  void OnOpen() override;
};
