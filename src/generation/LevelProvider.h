#pragma once
// Turns a level number into a level template (see LevelSelector for the rule). The record of
// choices (which number got which template, and when each template was last chosen) is made with
// the provider and only ever grows: initialising the provider again keeps it.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "generation/LevelSelector.h"
#include "generation/LevelSelectorAdapter.h"
#include "generation/Provider.h"
#include "generation/SpecialPiece.h"
#include "platform/scene/Template.h"

namespace Hypercasual::Core {

class LevelProvider : public Provider<LevelProvider, LevelSelectorAdapter, engine::Template> {
 public:
  using LevelSelector = Hypercasual::Core::LevelSelector;

  // Comes with its selector asset; content may replace it.
  LevelProvider();

  // For the current level number (Provide() of the base), or for the given one.
  using Provider::Provide;
  engine::Template Provide(int level);
  // A fresh selector, seeded afresh; the record of choices stays.
  void Initialize() override;
  // Makes `level` due at every level number, from level 1 on.
  void AddSceneLevel(const engine::Template& level);

  LevelSelectorAdapter* Adapter() const { return selector.get(); }

  // In play order.
  const std::vector<engine::Template>& Levels() const { return levels; }
  void SetLevels(std::vector<engine::Template> value) { levels = std::move(value); }
  const std::vector<SpecialPiece>& SpecialLevels() const { return specialLevels; }
  void SetSpecialLevels(std::vector<SpecialPiece> value) { specialLevels = std::move(value); }

  // The last level number at which each template was chosen.
  const std::unordered_map<engine::Template, int>& Occurrency() const { return occurrency; }
  // Every level number resolved so far: always exactly 1 .. its size.
  const std::map<int, engine::Template>& Map() const { return map; }

 private:
  friend LevelSelector;  // records its choices here

  std::vector<engine::Template> levels;
  std::vector<SpecialPiece> specialLevels;
  std::unordered_map<engine::Template, int> occurrency;
  std::map<int, engine::Template> map;
};

}  // namespace Hypercasual::Core
