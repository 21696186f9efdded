/*
 * Deals one list of multipliers onto the cups below it at start. OnStart collects the cups, picks
 * a pattern by level, shuffles it in place and assigns numbers until either list runs out.
 */
#include "race/TubeCups.h"

#include <utility>

#include "core/LevelInfo.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "race/TubeCup.h"

void TubeCups::Shuffle(MultiplierPattern& pattern, engine::RandomGenerator& random) {
  std::vector<int>& list = pattern.pattern;
  // The test comes before the decrement, so a list of four visits k = 3, 2, 1, and an empty or
  // single list swaps nothing.
  for (std::size_t k = list.size(); k-- > 1;) {
    const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(k) + 1));
    std::swap(list[k], list[j]);
  }
}

void TubeCups::Shuffle(MultiplierPattern& pattern) {
  Shuffle(pattern, engine::Random::Shared());
}

void TubeCups::OnStart() {
  const std::vector<TubeCup*> cups = Object().GetComponentsInChildren<TubeCup>(true);
  if (multiplierPatterns.empty()) {
    if (!cups.empty())
      engine::LogWarning("tube cups '{}' have no multiplier pattern: every cup keeps x{}", Name(),
                         cups.front()->Multiplier());
    return;
  }
  const int level = LevelInfo::LevelOf(Object());
  const auto count = static_cast<int>(multiplierPatterns.size());
  // The double modulo keeps the index in range for a negative level too: with three patterns,
  // level 7 takes entry 1 and level -1 entry 2.
  MultiplierPattern& chosen =
      multiplierPatterns[static_cast<std::size_t>(((level % count) + count) % count)];
  Shuffle(chosen);
  if (chosen.pattern.size() < cups.size()) {
    engine::LogWarning(
        "tube cups '{}': the pattern has {} numbers for {} cups; the others keep theirs", Name(),
        chosen.pattern.size(), cups.size());
  }
  for (std::size_t i = 0; i < cups.size() && i < chosen.pattern.size(); ++i)
    cups[i]->SetMultiplier(chosen.pattern[i]);
}
