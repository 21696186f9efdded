#include "screens/BallShopButton.h"

#include "experiments/ABTestsManager.h"
#include "gameplay/Switches.h"
#include "platform/scene/SceneObject.h"

void BallShopButton::OnCreate() {
  if (ABTestsManager* cohorts = ABTestsManager::Instance())
    cohortChangeEnd = cohorts->CohortChangeEnd.Subscribe([this] { Refresh(); });
}

void BallShopButton::OnStart() {
  // Not when created: the parts below it are created after it, and would not be while hidden.
  Refresh();
}

void BallShopButton::Refresh() {
  Object().SetActive(SwitchOn(&ABSettings::BallSkins));
}
