#pragma once
// Switches the level pipeline's provider by cohort. On every level completion it picks the boss
// provider if the cohort has boss levels, else the cups-on-pole provider if it has those, else
// the control provider; a provider that is not the current one is initialised afresh (its record
// of choices stays) and takes over, so the next level, generated on the following level
// initialisation, comes from it.

#include "generation/LevelProvider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

class ShorterLevels : public engine::Component {
 public:
  using LevelProvider = Hypercasual::Core::LevelProvider;

  // Valid within the call; nullptr when unset or gone.
  LevelProvider* ControlProvider() const { return controlProvider.Get(); }
  void SetControlProvider(LevelProvider* value) { controlProvider = value; }
  LevelProvider* CupsOnPoleProvider() const { return cupsOnPoleProvider.Get(); }
  void SetCupsOnPoleProvider(LevelProvider* value) { cupsOnPoleProvider = value; }
  LevelProvider* BossProvider() const { return bossProvider.Get(); }
  void SetBossProvider(LevelProvider* value) { bossProvider = value; }

  void OnCreate() override;

 private:
  void SwitchProvider();

  engine::Ref<LevelProvider> controlProvider;
  engine::Ref<LevelProvider> cupsOnPoleProvider;
  engine::Ref<LevelProvider> bossProvider;
  engine::ScopedConnection levelComplete;
};
