#pragma once
// The level provider's selector as an authored asset. Every initialisation makes a fresh
// selector, so its private sequence starts from the seed again.

#include "generation/LevelSelector.h"
#include "generation/SelectorAdapter.h"
#include "platform/scene/Template.h"

namespace Hypercasual::Core {

class LevelProvider;

class LevelSelectorAdapter
    : public SelectorAdapter<LevelProvider, engine::Template, LevelSelector> {
 public:
  // None before the first initialisation.
  engine::Template Select(int level);
  using SelectorAdapter::Select;
  void Initialize(LevelProvider& provider) override;
};

}  // namespace Hypercasual::Core
