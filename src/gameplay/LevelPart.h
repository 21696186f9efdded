#pragma once
// One row of a level: a lane part per lane, side by side. At its first frame, before its lane
// parts create their hoops, it picks the hoop model that all of them use: a weighted pick seeded
// by the number of its level (its LevelInfo) and its position, in the mode the feature switches
// choose.

#include <optional>
#include <vector>

#include "gameplay/WeighedTemplate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"

class LanePart;

class LevelPart : public engine::Component {
 public:
  // The candidates, in the order in which they become available with the level number.
  const std::vector<WeighedTemplate>& WeighedHoopTemplates() const { return weighedHoopTemplates; }
  void SetWeighedHoopTemplates(std::vector<WeighedTemplate> value) {
    weighedHoopTemplates = std::move(value);
  }
  const engine::Template& TrampolineTemplate() const { return trampolineTemplate; }
  void SetTrampolineTemplate(engine::Template value) { trampolineTemplate = std::move(value); }
  // The chosen model; before the choice (and when nothing is picked) the template's own.
  const engine::Template& HoopTemplate() const { return hoopTemplate; }
  void SetHoopTemplate(engine::Template value) { hoopTemplate = std::move(value); }
  // In the cups-on-pole mode: the index of the choice in this part's own list, after removing
  // the earlier parts' choices. Read by the later parts of the same level.
  int SelectedIndex() const { return selectedIndex; }
  void SetSelectedIndex(int value) { selectedIndex = value; }
  // This part's lane parts in hierarchy order, collected at its first frame.
  const std::vector<engine::Ref<LanePart>>& LaneParts() const { return laneParts; }

  void OnStart() override;

 private:
  void ChooseHoop();
  void ChooseWithoutRepeats(int level, std::size_t siblingIndex);
  void ChooseAmongAvailable(int level, std::size_t siblingIndex);
  // Weighted pick over the first n entries of the list; none when nothing is picked.
  static std::optional<std::size_t> PickAmong(const std::vector<WeighedTemplate>& list,
                                              std::size_t n);

  std::vector<WeighedTemplate> weighedHoopTemplates;
  engine::Template trampolineTemplate;
  int selectedIndex = 0;
  engine::Template hoopTemplate;
  std::vector<engine::Ref<LanePart>> laneParts;
};
