#pragma once
// What a planner knows of the world: named facts, each true or false. A fact never set is unknown:
// as a condition it asks nothing, and a state that lacks it does not satisfy a condition on it.

#include <map>
#include <string>

namespace toolkits {

class WorldState {
 public:
  WorldState() = default;
  WorldState(std::initializer_list<std::pair<const std::string, bool>> facts) : facts_(facts) {}

  void Set(const std::string& fact, bool value) { facts_[fact] = value; }
  // False for an unknown fact.
  bool Get(const std::string& fact) const;
  bool Has(const std::string& fact) const { return facts_.contains(fact); }
  const std::map<std::string, bool>& Facts() const { return facts_; }
  bool Empty() const { return facts_.empty(); }

  // Whether every fact of the conditions holds here with the same value.
  bool Satisfies(const WorldState& conditions) const;
  // How many facts of the conditions do not hold here.
  int Unmet(const WorldState& conditions) const;
  // This state with the effects written over it.
  WorldState With(const WorldState& effects) const;
  // "a, !b" in fact order: for logs.
  std::string Describe() const;

  friend bool operator==(const WorldState&, const WorldState&) = default;
  friend auto operator<=>(const WorldState&, const WorldState&) = default;

 private:
  std::map<std::string, bool> facts_;
};

}  // namespace toolkits
