#pragma once
// A bar on a page that shows the page's title and, when the page was opened over another
// dependent page, a back button titled with that page, which opens it again (closing this one).
// The page is the bar's Panel, or the panel above the bar when none is set. The bar binds its
// back button itself.

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace Nuboworks::Panels {

class NuboNavigationBar : public NuboPanel {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> PanelTitleText;
  engine::Ref<engine::TextLabel> PreviousPanelTitleText;
  bool ShowBackButton = true;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<NuboPanel> Panel;

  void OnParentPanelOpen();
  void OnBackClick();

  void OnInit() override;

 private:
  void FillTexts();

  engine::ScopedConnection parentOpen;
  engine::ScopedConnection backClick;
};

}  // namespace Nuboworks::Panels
