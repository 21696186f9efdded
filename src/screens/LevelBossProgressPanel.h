#pragma once
// The boss-level cohort's progress bar: the levels in groups of as many as it has labels (the
// last of each group a boss duel), the ones reached lit, and a slider through the group that
// follows the level's progress. It is open only in that cohort and only while a level waits or
// is played. Development builds may step the level number with Next and Previous.

#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/NuboPanel.h"

namespace engine {
class Slider;
class TextLabel;
class UiImage;
}  // namespace engine

namespace Hypercasual::Core {

class LevelBossProgressPanel : public Nuboworks::Panels::NuboPanel {
 public:
  // Scene data, set before the panel is created.
  engine::Ref<engine::Slider> progressSlider;
  engine::Color active = engine::Color::White();
  engine::Color idle = engine::Color::White();
  // One per level label, in the labels' order.
  std::vector<engine::Ref<engine::UiImage>> images;
  bool DevelopmentBuild() const { return developmentBuild; }
  void SetDevelopmentBuild(bool development) { developmentBuild = development; }

  // The number of labels, from init.
  int Step() const { return step; }
  // The place of the current level in its group.
  int PlaceInGroup() const;

  // Closes the panel at once outside the boss-level cohort and outside the level's wait and play;
  // opens it otherwise.
  void Refresh();
  void Next();
  void Previous();

  void OnInit() override;
  void OnOpen() override;
  void OnOpenEnd() override;

 private:
  void OnLevelChange();
  void OnProgressChange();
  static void ReplayLevel();

  std::vector<engine::Ref<engine::TextLabel>> levels;
  int step = 0;
  bool developmentBuild = false;
  engine::ScopedConnection levelChange;
  engine::ScopedConnection progressChange;
  engine::ScopedConnection cohortChangeEnd;
};

}  // namespace Hypercasual::Core
