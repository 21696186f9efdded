/*
 * Compares and combines sets of named facts for the planner. Conditions and effects are world
 * states too, so one type serves for all three.
 */
#include "toolkits/planning/WorldState.h"

namespace toolkits {

bool WorldState::Get(const std::string& fact) const {
  const auto it = facts_.find(fact);
  return it != facts_.end() && it->second;
}

bool WorldState::Satisfies(const WorldState& conditions) const {
  return Unmet(conditions) == 0;
}

// A missing fact counts as unmet even when the condition wants false, unlike Get, which reads it
// as false. Empty conditions give 0.
int WorldState::Unmet(const WorldState& conditions) const {
  int unmet = 0;
  for (const auto& [fact, value] : conditions.facts_) {
    const auto it = facts_.find(fact);
    if (it == facts_.end() || it->second != value) ++unmet;
  }
  return unmet;
}

WorldState WorldState::With(const WorldState& effects) const {
  WorldState result = *this;
  for (const auto& [fact, value] : effects.facts_)
    result.facts_[fact] = value;
  return result;
}

std::string WorldState::Describe() const {
  std::string text;
  for (const auto& [fact, value] : facts_) {
    if (!text.empty()) text += ", ";
    if (!value) text += '!';
    text += fact;
  }
  return text;
}

}  // namespace toolkits
