#pragma once
// Every experiment of the game, in one place: each writes its switches into ABSettings when the
// player's cohort is its own (ApplyABTest) and writes them back when the cohort changes away
// (DisableABTest), in the order given here. ExperimentScene gives each its cohort name.
//
// Six switches start on (see ExperimentScene), so the experiments that only turn one of those on
// play like Control, and the control cohorts are the ones that turn them off.

#include "experiments/ABTest.h"

// The slower interstitial pacing.
class SlowFSABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UseSlowFS, true); }
  void DisableABTest() override { Set(&ABSettings::UseSlowFS, false); }
};

// The faster interstitial pacing, with interstitials after passed hoops.
class FastFSABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UseFastFS, true); }
  void DisableABTest() override { Set(&ABSettings::UseFastFS, false); }
};

// Hoops at their big scale.
class WiderHoopsABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UseWiderHoops, true); }
  void DisableABTest() override { Set(&ABSettings::UseWiderHoops, false); }
};

// An interstitial when the user wins.
class FSAutoLaunchABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UseFSAutoLaunch, true); }
  void DisableABTest() override { Set(&ABSettings::UseFSAutoLaunch, false); }
};

// A new ball on a cooldown instead of on each trampoline jump.
class AbilityToSpamABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::AbilityToSpamBalls, true); }
  void DisableABTest() override { Set(&ABSettings::AbilityToSpamBalls, false); }
};

// Bot rubber-banding, with the faster interstitial pacing.
class RubberbandingAIABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::UseFastFS, true);
    Set(&ABSettings::Rubberbanding, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::UseFastFS, false);
    Set(&ABSettings::Rubberbanding, false);
  }
};

// The shorter-levels cohort, with the faster interstitial pacing.
class ShorterLevelsABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::UseFastFS, true);
    Set(&ABSettings::ShorterLevels, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::UseFastFS, false);
    Set(&ABSettings::ShorterLevels, false);
  }
};

// Hoops that pull in balls touching them, with the faster interstitial pacing.
class HoopAttractorABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::UseFastFS, true);
    Set(&ABSettings::UseHoopAttractors, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::UseFastFS, false);
    Set(&ABSettings::UseHoopAttractors, false);
  }
};

// Marks the v1.4 control cohort.
class Control_v1_4ABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UseControl_v1_4, true); }
  void DisableABTest() override { Set(&ABSettings::UseControl_v1_4, false); }
};

// Perfect-shot assistance and the perfect-mode ball sequence.
class PerfectABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::Perfect, true); }
  void DisableABTest() override { Set(&ABSettings::Perfect, false); }
};

// The rewarded offer that freezes the bots.
class FreezeRVABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::FreezeRV, true); }
  void DisableABTest() override { Set(&ABSettings::FreezeRV, false); }
};

// Adaptive hoop assistance.
class ProgressiveDifficultyABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::ProgressiveDifficulty, true); }
  void DisableABTest() override { Set(&ABSettings::ProgressiveDifficulty, false); }
};

// The v1.5 control cohort: without the faster pacing, rubber-banding and shorter levels.
class Control_V1_5ABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::UseFastFS, false);
    Set(&ABSettings::Rubberbanding, false);
    Set(&ABSettings::ShorterLevels, false);
    Set(&ABSettings::UseControl_v1_5, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::UseFastFS, true);
    Set(&ABSettings::Rubberbanding, true);
    Set(&ABSettings::ShorterLevels, true);
    Set(&ABSettings::UseControl_v1_5, false);
  }
};

// The aiming trajectory line.
class TrajectoryABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::ShowTrajectory, true); }
  void DisableABTest() override { Set(&ABSettings::ShowTrajectory, false); }
};

// The two-lane level layout.
class TwoLanesABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UseTwoLanes, true); }
  void DisableABTest() override { Set(&ABSettings::UseTwoLanes, false); }
};

// Extra feedback: sounds, flips, punches and particles.
class PolishABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::Polish, true); }
  void DisableABTest() override { Set(&ABSettings::Polish, false); }
};

// Hoop choice by level on the two-lane layout; delayed hoop interstitials.
class CombineContentABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::UseTwoLanes, true);
    Set(&ABSettings::CombineContent, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::UseTwoLanes, false);
    Set(&ABSettings::CombineContent, false);
  }
};

// The wheel finish.
class CasinoSlotsABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::CasinoSlots, true); }
  void DisableABTest() override { Set(&ABSettings::CasinoSlots, false); }
};

// Ball skins with the ball shop and ball rewards.
class BallSkinsABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::BallSkins, true); }
  void DisableABTest() override { Set(&ABSettings::BallSkins, false); }
};

// Interstitials through the ad-free clock, and the ad-free time offer.
class UpfrontFSABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::UpfrontFS, true); }
  void DisableABTest() override { Set(&ABSettings::UpfrontFS, false); }
};

// Shadows from the main light.
class ShadowsABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::EnableShadows, true); }
  void DisableABTest() override { Set(&ABSettings::EnableShadows, false); }
};

// Marks the mixed-content cohort.
class MixContentABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::MixContent, true); }
  void DisableABTest() override { Set(&ABSettings::MixContent, false); }
};

// Hoop choice by level.
class DifferentCupsABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::DifferentCups, true); }
  void DisableABTest() override { Set(&ABSettings::DifferentCups, false); }
};

// Boss levels.
class BossLevelABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::BossLevel, true); }
  void DisableABTest() override { Set(&ABSettings::BossLevel, false); }
};

// Boss levels, for a cohort of their own.
class RopeBossLevelABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::BossLevel, true); }
  void DisableABTest() override { Set(&ABSettings::BossLevel, false); }
};

// The v1.8 control cohort: the three-lane layout.
class Control_V1_8ABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::UseTwoLanes, false);
    Set(&ABSettings::UseControl_v1_8, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::UseTwoLanes, true);
    Set(&ABSettings::UseControl_v1_8, false);
  }
};

// The tubes finish in place of the cups.
class TubesFinishABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::TubesFinish, true); }
  void DisableABTest() override { Set(&ABSettings::TubesFinish, false); }
};

// The v1.9 control cohort: without hoop choice by level.
class Control_V1_9ABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::DifferentCups, false);
    Set(&ABSettings::UseControl_v1_9, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::DifferentCups, true);
    Set(&ABSettings::UseControl_v1_9, false);
  }
};

// Marks the cups-on-rope cohort.
class CupsOnRopeABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::CupsOnRope, true); }
  void DisableABTest() override { Set(&ABSettings::CupsOnRope, false); }
};

// Marks the easier-boss cohort.
class EasierBossLevelABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::EasierBossLevel, true); }
  void DisableABTest() override { Set(&ABSettings::EasierBossLevel, false); }
};

// Bots also check the last hoop on the early levels.
class BetterAIABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::BetterAI, true); }
  void DisableABTest() override { Set(&ABSettings::BetterAI, false); }
};

// Cups on a pole.
class CupsOnPoleABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::CupsOnPole, true); }
  void DisableABTest() override { Set(&ABSettings::CupsOnPole, false); }
};

// The pole stack ends with its own last part.
class PoleStackFixABTest final : public ABTest {
 public:
  void ApplyABTest() override { Set(&ABSettings::PoleStackFix, true); }
  void DisableABTest() override { Set(&ABSettings::PoleStackFix, false); }
};

// The v2.4 control cohort: without boss levels.
class Control_V2_4ABTest final : public ABTest {
 public:
  void ApplyABTest() override {
    Set(&ABSettings::BossLevel, false);
    Set(&ABSettings::UseControl_v2_4, true);
  }
  void DisableABTest() override {
    Set(&ABSettings::BossLevel, true);
    Set(&ABSettings::UseControl_v2_4, false);
  }
};
