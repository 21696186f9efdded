/*
 * Draws one weighted index and enables the component behind it.
 */
#include "gameplay/EnableRandomBehaviour.h"

#include "core/LevelInfo.h"
#include "gameplay/LocalRandomSeed.h"
#include "gameplay/WeightedRandom.h"
#include "platform/scene/Random.h"

void EnableRandomBehaviour::ActivateRandom() {
  std::vector<float> weights;
  weights.reserve(weighedBehaviours.size());
  // Weights keep the list order, so the picked index also addresses weighedBehaviours.
  for (const auto& entry : weighedBehaviours)
    weights.push_back(entry.Weight);
  const auto picked = WeightedRandom::Pick(weights, engine::Random::Value());
  if (!picked) return;
  if (engine::Component* behaviour = weighedBehaviours[*picked].Behaviour.Get())
    behaviour->SetEnabled(true);
}

void EnableRandomBehaviour::OnCreate() {
  // Named so that it lives until the pick is done; a temporary would be destroyed before it.
  const LocalRandomSeed seed(LevelInfo::LevelOf(Object()), GetTransform());
  ActivateRandom();
}
