/*
 * Rebuilds a list of buttons at each opening: the old children of the content object are
 * destroyed, then one instance of the template is made per cohort name and initialised with it.
 */
#include "screens/CohortSelectionPanel.h"

#include "experiments/ABTestsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "screens/CohortButtonBehaviour.h"

void CohortSelectionPanel::OnOpen() {
  engine::RectTransform* list = content.Get();
  if (!list) {
    engine::LogWarning("CohortSelectionPanel: no content to hold the cohort buttons");
    return;
  }
  engine::SceneObject& parent = list->Object();
  // Counts down so that the remaining indices hold even if a destroyed child leaves the list at
  // once.
  for (std::size_t i = parent.ChildCount(); i-- > 0;)
    GetScene().Destroy(parent.Child(i));
  const ABTestsManager* cohorts = ABTestsManager::Instance();
  if (!cohorts) return;
  for (const std::string& name : cohorts->Cohorts) {
    engine::SceneObject& made = GetScene().Instantiate(cohortButtonTemplate, &parent);
    if (auto* button = made.GetComponentInChildren<CohortButtonBehaviour>(true)) {
      button->Initialize(name);
    } else {
      engine::LogWarning("CohortSelectionPanel: the cohort button template has no behaviour");
    }
  }
}

void CohortSelectionPanel::OnCloseClick() {
  Close();
}
