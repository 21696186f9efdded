#pragma once
// Switches on the environment of its level number when created (the number its maker gave it,
// else that of the level it is in): the
// environment moves on every `period` levels and cycles through the list. It switches nothing off,
// so the environments start inactive.

#include <optional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class EnvironmentSetter : public engine::Component {
 public:
  static constexpr int DEFAULT_PERIOD = 5;

  const std::vector<engine::Ref<engine::SceneObject>>& Environments() const { return environments; }
  void SetEnvironments(std::vector<engine::Ref<engine::SceneObject>> value) {
    environments = std::move(value);
  }
  int Period() const { return period; }
  void SetPeriod(int value) { period = value; }
  // Set by its maker before it is created.
  void SetLevel(int value) { level = value; }

  void OnCreate() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> environments;
  int period = DEFAULT_PERIOD;
  std::optional<int> level;
};
