#pragma once
// Keeps the environment in step with the level: at every level's start it switches every
// environment off and makes a fresh environment setter, which switches on the one for the new
// level number; once the level is made, the environment paints its floor.
// Without a level manager it switches once, when created, for the first level.

#include <vector>

#include "generation/EnvironmentSetter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class EnvironmentSwitcher : public engine::Component {
 public:
  const std::vector<engine::Ref<engine::SceneObject>>& Environments() const { return environments; }
  void SetEnvironments(std::vector<engine::Ref<engine::SceneObject>> value) {
    environments = std::move(value);
  }
  int Period() const { return period; }
  void SetPeriod(int value) { period = value; }

  // Index of the environment switched on, if any.
  int ActiveIndex() const;

  void OnCreate() override;

 private:
  void Switch(int level);
  void PaintFloors();

  std::vector<engine::Ref<engine::SceneObject>> environments;
  int period = EnvironmentSetter::DEFAULT_PERIOD;
  engine::Ref<engine::SceneObject> setter;
  engine::ScopedConnection onLevelInit;
  engine::ScopedConnection onLevelAwake;
};
