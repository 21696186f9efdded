#pragma once
// The finish: the level's last level part. Its lane parts carry the finish hoops, each riding
// on a pole stack of blocks (one may be explosive; a cap tops the stack in the pole-stack-fix
// cohort) that balls knock out. Past the hoops stand the podium with one place per lane, a
// column of multiplier cups and a finish-line arch with confetti behind it; the finish camera
// object ("Finish Camera", inactive until the race is decided) looks at the podium.
//
// Fields (all optional): name, lanes, laneSpacing (as the ordinary level parts),
// levelCompleteDelay, poleStack (false: the hoops stand on plain poles at the lane parts' hoop
// origins), stackHeightMin, stackHeightMax, stackPartHeight, stackPartForce, rimAboveStack,
// podiumDistance, cupHalfCount, cupYStep, finishLineDistance, blockColor, capColor, tntColor,
// podiumColor, cupColors (two colours: the column's ends and its middle). A level that names a
// wheel gets the score wheel too (content/WheelPrefab), which decides the race in its cohort;
// every finish carries the tubes set (content/TubesPrefab), which decides it in the tubes cohort.

#include <vector>

#include <nlohmann/json.hpp>

#include "content/LaneProp.h"
#include "content/LevelPartPrefab.h"
#include "platform/scene/Template.h"

namespace content {

struct FinishPartPieces {
  engine::Template hoop;  // every lane's finish hoop
  engine::Template trampoline;
  engine::Template lanePart;
  std::vector<LaneProp> props;  // laid in every lane part
  engine::Template wheel;       // the casino cohort's score wheel, when the level has one
  engine::Template tubes;       // the tubes cohort's set; the default one when none is given
  engine::Template bossHoop;    // a boss duel's hoop, between the lanes
};

class FinishPartPrefab {
 public:
  FinishPartPrefab() = delete;

  static constexpr int kMaxLanes = 8;
  // Under the backboard, where a hoop's pole stands: balls that drop through the rim clear it.
  static constexpr float kStackBehindRim = 0.72f;
  // The rim stands this far above the top of its stack, on a short pole of the hoop's own.
  static constexpr float kDefaultRimAboveStack = 0.9f;
  // The finish camera's view priority: above the views that follow the players.
  static constexpr int kCameraPriority = 20;

  static engine::Template Build(const nlohmann::json& data, const FinishPartPieces& pieces);
  // The finish of a level whose ordinary parts are `row`, `lanes` wide: the finish hoop is the
  // finish's own "hoop" section, else `hoop` (the ordinary one's), raised onto its stack; the
  // trampolines and lane parts are the row's, and so are the props meant for the finish too.
  // A `wheel` set (WheelPrefab) is laid past the hoops, and so is the `tubes` set (TubesPrefab);
  // a `bossHoop` (BossHoopPrefab) between the lanes.
  static engine::Template BuildAfter(nlohmann::json finish, nlohmann::json hoop,
                                     const LevelPartPieces& row, int lanes, float laneSpacing,
                                     const engine::Template& wheel = {},
                                     const engine::Template& tubes = {},
                                     const engine::Template& bossHoop = {});
};

}  // namespace content
