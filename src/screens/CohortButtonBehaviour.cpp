/*
 * Carries a cohort name from the list that made the button to the click, which hands it to the
 * publisher SDK, announces the change and closes the list.
 */
#include "screens/CohortButtonBehaviour.h"

#include "experiments/ABTestsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/TextLabel.h"
#include "screens/CohortSelectionPanel.h"
#include "ui/PanelManager.h"

void CohortButtonBehaviour::Initialize(const std::string& name) {
  cohort = name;
  if (engine::TextLabel* label = CohortText.Get()) label->SetText(cohort);
}

void CohortButtonBehaviour::OnClick() {
  engine::LogInfo("CohortButtonBehaviour: switching to cohort {}", cohort);
  if (engine::PublisherSdk* sdk = engine::PublisherSdk::Of(GetScene()))
    sdk->SetPlayerCohort(cohort);
  // The SDK gets the cohort first, so the notice goes out with the new one already handed over.
  if (ABTestsManager* cohorts = ABTestsManager::Instance()) cohorts->NotifyCohortChange();
  Nuboworks::Panels::PanelManager::Close<CohortSelectionPanel>();
}
