/*
 * Collects the row's lane parts and settles on one hoop template for them, both in OnStart. The
 * switches select one of three ways to choose, and all of them draw through PickAmong under a
 * LocalRandomSeed, which leaves the shared random sequence as it found it. When nothing can be
 * picked, hoopTemplate keeps the value it had.
 */
#include "gameplay/LevelPart.h"

#include <algorithm>

#include "core/LevelInfo.h"
#include "gameplay/LanePart.h"
#include "gameplay/LocalRandomSeed.h"
#include "gameplay/Switches.h"
#include "gameplay/WeightedRandom.h"
#include "platform/scene/SceneObject.h"

void LevelPart::OnStart() {
  laneParts.clear();
  for (LanePart* lanePart : Object().GetComponentsInChildren<LanePart>())
    laneParts.emplace_back(lanePart);
  ChooseHoop();
}

// The weights come from the front of the list, so a picked index is valid in the list itself; an n
// beyond its end is cut to its size.
std::optional<std::size_t> LevelPart::PickAmong(const std::vector<WeighedTemplate>& list,
                                                std::size_t n) {
  std::vector<float> weights;
  for (std::size_t i = 0; i < std::min(n, list.size()); ++i)
    weights.push_back(list[i].Weight);
  return WeightedRandom::Pick(weights, engine::Random::Value());
}

void LevelPart::ChooseHoop() {
  const int level = LevelInfo::LevelOf(Object());
  const std::size_t siblingIndex = Object().SiblingIndex();
  // Tested first, so this mode wins when other switches are on as well.
  if (SwitchOn(&ABSettings::CupsOnPole)) {
    ChooseWithoutRepeats(level, siblingIndex);
  } else if (SwitchOn(&ABSettings::CombineContent) || SwitchOn(&ABSettings::BossLevel) ||
             SwitchOn(&ABSettings::DifferentCups)) {
    ChooseAmongAvailable(level, siblingIndex);
  } else {
    // The seed has to stay in scope until the pick is made, since its destructor restores the
    // shared generator.
    const LocalRandomSeed seed(level, GetTransform());
    if (const auto picked = PickAmong(weighedHoopTemplates, weighedHoopTemplates.size()))
      hoopTemplate = weighedHoopTemplates[*picked].Template;
  }
}

// The parts of one level get different hoops, drawn from the models the level number has made
// available; on levels 1 to N the first part always shows the newest model.
void LevelPart::ChooseWithoutRepeats(int level, std::size_t siblingIndex) {
  const auto count = static_cast<long long>(weighedHoopTemplates.size());
  if (siblingIndex == 0 && level >= 1 && count >= level) {
    selectedIndex = level - 1;
    hoopTemplate = weighedHoopTemplates[static_cast<std::size_t>(selectedIndex)].Template;
    return;
  }
  const LocalRandomSeed seed(level, GetTransform());
  std::vector<WeighedTemplate> list = weighedHoopTemplates;
  // Each earlier part removes its own pick from the same list in the same order, so removing at
  // its selected index removes exactly the hoop it chose.
  const engine::SceneObject* parent = Object().Parent();
  // Needs the earlier siblings to have chosen already. On level 3 with models 0 to 4, part 0 holds
  // index 2, so part 1 draws from 0 and 1 of the remaining 0, 1, 3, 4. If it takes 0, part 2 is
  // left with 1, 3, 4 and n = 1, which gives model 1.
  for (std::size_t k = 0; parent && k < siblingIndex; ++k) {
    const auto* sibling = parent->Child(k).GetComponent<LevelPart>();
    if (!sibling) continue;
    const int index = sibling->SelectedIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
      list.erase(list.begin() + index);
  }
  const long long n =
      std::min(count, static_cast<long long>(level)) - static_cast<long long>(siblingIndex);
  // Signed arithmetic lets n fall to zero or below when the row stands further along than there
  // are available models.
  if (n <= 0) return;
  if (const auto picked = PickAmong(list, static_cast<std::size_t>(n))) {
    selectedIndex = static_cast<int>(*picked);
    hoopTemplate = list[*picked].Template;
  }
}

// Nothing is removed here, so rows can share a hoop. On level 2 with five models the first part
// takes index 1, and later parts draw from 0 and 1.
void LevelPart::ChooseAmongAvailable(int level, std::size_t siblingIndex) {
  const auto count = static_cast<long long>(weighedHoopTemplates.size());
  if (siblingIndex == 0 && level >= 1 && count >= level) {
    hoopTemplate = weighedHoopTemplates[static_cast<std::size_t>(level - 1)].Template;
    return;
  }
  const LocalRandomSeed seed(level, GetTransform());
  const long long n = std::min(count, static_cast<long long>(level));
  if (n <= 0) return;
  if (const auto picked = PickAmong(weighedHoopTemplates, static_cast<std::size_t>(n)))
    hoopTemplate = weighedHoopTemplates[*picked].Template;
}
