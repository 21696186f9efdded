#pragma once
// Puts the decoration of the level it is in (LevelInfo) under its own object when created: the
// decoration moves on every `period` levels and cycles through the list.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class SkinLevelSelector : public engine::Component {
 public:
  static constexpr int DEFAULT_PERIOD = 5;

  const std::vector<engine::Template>& Levels() const { return levels; }
  void SetLevels(std::vector<engine::Template> value) { levels = std::move(value); }
  int Period() const { return period; }
  void SetPeriod(int value) { period = value; }

  void OnCreate() override;

 private:
  std::vector<engine::Template> levels;
  int period = DEFAULT_PERIOD;
};
