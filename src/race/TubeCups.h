#pragma once
// The row of cups under the tubes. At start it takes the level's multiplier pattern (the level
// number modulo the number of patterns), shuffles it and prints it on the cups in hierarchy
// order, so the same numbers come back each level in another order.

#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class RandomGenerator;
}

// One multiplier per cup.
struct MultiplierPattern {
  std::vector<int> pattern;
};

class TubeCups : public engine::Component {
 public:
  std::vector<MultiplierPattern> multiplierPatterns;

  // Fisher-Yates from the end on `random`: for k from the last down to 1, entries k and j swap,
  // j uniform in 0..k.
  static void Shuffle(MultiplierPattern& pattern, engine::RandomGenerator& random);
  // The same on the scene's shared generator.
  void Shuffle(MultiplierPattern& pattern);

  void OnStart() override;
};
