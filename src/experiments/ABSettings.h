#pragma once
// The record of feature switches that the player's cohort turns on and off. Everybody reads the
// switches at the moment they decide; only the experiment components (ABTest) write them, and
// the scene sets their start values.

#include <array>
#include <string_view>

#include "core/SceneSingleton.h"

class ABSettings : public SceneSingleton<ABSettings> {
 public:
  static constexpr std::size_t kSwitchCount = 33;

  bool UseSlowFS = false;
  bool UseFastFS = false;
  bool UseWiderHoops = false;
  bool UseFSAutoLaunch = false;
  bool AbilityToSpamBalls = false;
  bool Rubberbanding = false;
  bool ShorterLevels = false;
  bool UseHoopAttractors = false;
  bool UseControl_v1_4 = false;
  bool Perfect = false;
  bool FreezeRV = false;
  bool ProgressiveDifficulty = false;
  bool UseControl_v1_5 = false;
  bool ShowTrajectory = false;
  bool UseTwoLanes = false;
  bool Polish = false;
  bool CombineContent = false;
  bool CasinoSlots = false;
  bool BallSkins = false;
  bool UpfrontFS = false;
  bool EnableShadows = false;
  bool MixContent = false;
  bool DifferentCups = false;
  bool BossLevel = false;
  bool UseControl_v1_8 = false;
  bool TubesFinish = false;
  bool UseControl_v1_9 = false;
  bool CupsOnRope = false;
  bool EasierBossLevel = false;
  bool BetterAI = false;
  bool CupsOnPole = false;
  bool PoleStackFix = false;
  bool UseControl_v2_4 = false;

  struct Switch {
    std::string_view name;
    bool ABSettings::*field;
  };
  // Every switch, in declared order.
  static const std::array<Switch, kSwitchCount>& Switches();
};
