#pragma once
// The base of the level progress bars: the current level's number and the next one's at its
// ends, kept up to date with the level.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class TextLabel;
}

namespace Hypercasual::Core {

class ProgressSlider : public engine::Component {
 public:
  // Scene data.
  engine::Ref<engine::TextLabel> currentLevelIndicator;
  engine::Ref<engine::TextLabel> nextLevelIndicator;

  // Builds what the bar is made of; nothing in the base.
  virtual void Initialize() {}

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowLevels();

  engine::ScopedConnection levelChange;
};

}  // namespace Hypercasual::Core
