#pragma once
// Switches on one of several components, picked by weight when created under a seed of the level
// number and its position, so the same level always shows the same behaviours.

#include <vector>

#include "gameplay/WeighedBehaviour.h"
#include "platform/scene/Component.h"

class EnableRandomBehaviour : public engine::Component {
 public:
  const std::vector<WeighedBehaviour>& WeighedBehaviours() const { return weighedBehaviours; }
  void SetWeighedBehaviours(std::vector<WeighedBehaviour> value) {
    weighedBehaviours = std::move(value);
  }

  // The weighted pick with the current random state; the picked component is switched on, the
  // others are left as they are. Nothing when nothing is picked.
  void ActivateRandom();

  void OnCreate() override;

 private:
  std::vector<WeighedBehaviour> weighedBehaviours;
};
