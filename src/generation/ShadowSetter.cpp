/*
 * Sets the scene renderer's shadow switch from the cohort settings whenever the cohort manager
 * signals that a change has ended.
 */
#include "generation/ShadowSetter.h"

#include "experiments/ABSettings.h"
#include "experiments/ABTestsManager.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"

void ShadowSetter::OnCreate() {
  if (ABTestsManager* manager = ABTestsManager::Instance()) {
    cohortChangeEnd = manager->CohortChangeEnd.Subscribe([this] { Apply(); });
  }
}

bool ShadowSetter::ShadowsWanted() {
  if (kAndroidBuild) return false;
  const ABSettings* settings = ABSettings::Instance();
  // Missing settings count as no shadows, so Apply() then switches them off.
  if (!settings) return false;
  return settings->EnableShadows || settings->TubesFinish;
}

void ShadowSetter::Apply() {
  if (engine::Renderer* renderer = engine::Renderer::Of(GetScene())) {
    renderer->SetShadowsEnabled(ShadowsWanted());
  }
}
