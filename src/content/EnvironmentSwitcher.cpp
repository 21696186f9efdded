/*
 * Reacts to the level manager's events: level init replaces the setter object with one made for
 * that level, and level awake lets the look of the environment then switched on paint its floor.
 * Which environment is on is not stored but read back from the objects' own active flags. The list
 * and the period reach a setter only if they are set before the switch that makes it.
 */
#include "content/EnvironmentSwitcher.h"

#include "content/EnvironmentLook.h"
#include "core/LevelManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

void EnvironmentSwitcher::OnCreate() {
  LevelManager* levels = LevelManager::Instance();
  if (!levels) {
    Switch(Hypercasual::Core::LevelTracker::DEFAULT_LEVEL);
    return;
  }
  onLevelInit = levels->OnLevelInit.Subscribe([this](const LevelEvent& e) { Switch(e.Level); });
  onLevelAwake = levels->OnLevelAwake.Subscribe([this](const LevelEvent&) { PaintFloors(); });
}

// Takes the first entry whose own active flag is set, skipping references that give null; -1 means
// none is on.
int EnvironmentSwitcher::ActiveIndex() const {
  for (std::size_t i = 0; i < environments.size(); ++i) {
    const engine::SceneObject* environment = environments[i].Get();
    if (environment && environment->ActiveSelf()) return static_cast<int>(i);
  }
  return -1;
}

void EnvironmentSwitcher::Switch(int level) {
  for (const auto& environment : environments) {
    if (engine::SceneObject* object = environment.Get()) object->SetActive(false);
  }
  // The setter picks its environment only when created, so each level gets a new one.
  if (engine::SceneObject* old = setter.Get()) GetScene().Destroy(*old);
  // Copied into locals so that the build function captures these values and not this component.
  const auto list = environments;
  const int every = period;
  const engine::Template picker("Environment Setter",
                                [list, every, level](engine::SceneObject& root) {
                                  auto& setterOfLevel = root.AddComponent<EnvironmentSetter>();
                                  setterOfLevel.SetEnvironments(list);
                                  setterOfLevel.SetPeriod(every);
                                  setterOfLevel.SetLevel(level);
                                });
  setter = &GetScene().Instantiate(picker, &Object());
}

void EnvironmentSwitcher::PaintFloors() {
  const int index = ActiveIndex();
  // With nothing switched on the index is -1, which must not reach the cast below.
  if (index < 0) return;
  if (engine::SceneObject* environment = environments[static_cast<std::size_t>(index)].Get()) {
    if (auto* look = environment->GetComponent<EnvironmentLook>()) look->PaintFloors();
  }
}
