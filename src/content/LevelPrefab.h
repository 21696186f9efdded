#pragma once
// A level: its level parts one after another along +z (the finish part, when there is one,
// last), laid by a generation chain at the level's first frame (as many as "parts" says, or as
// many as the level number asks for when the pieces say so), roadside scenery along both edges, a
// floor under the whole course (fallen
// balls come to rest there), the bots' rubber-banding, the camera's anchor on the user's player,
// and the players it creates once its lanes are built. Its "Beginning" and "Ending" markers, at the
// two ends of the floor, let the generation lay each new level right after the previous one.
//
// A level may also carry a two-lane layout: then both layouts are built side by side under
// "Three Lanes" and "Two Lanes" and the cohort's switch shows one of them.
//
// Fields (all optional): name, initYOffset, parts, partSpacing, floorColor, rubberbanding (true),
// userAloneDuration ([min, max] seconds the user may run alone before a bot behind is moved on).

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

// One row of lanes along the whole track.
struct LaneLayout {
  engine::Template levelPart;
  engine::Template finishPart;  // optional: the last level part, after the ordinary ones
  float courseWidth = 12.0f;    // across the lanes, for the floor
};

enum class PartCount {
  Named,           // the template's "parts"
  ByLevel,         // NumberOfTemplatesSetter: short first levels, then 2 to 4
  EveryFourLevels  // GenerationManagerCountModifier: 2, 3, 4, 3 over each four levels
};

struct LevelPieces {
  engine::Template levelPart;
  engine::Template finishPart;  // optional: the last level part, after the ordinary ones
  engine::Template userPlayer;
  std::vector<engine::Template> botPlayers;  // entry j for lane j
  float courseWidth = 12.0f;                 // across the lanes, for the floor
  LaneLayout twoLanes;                       // optional (no level part: none)
  // Who decides how many level parts the level gets; unless Named, "parts" is ignored.
  PartCount partCount = PartCount::Named;
};

class LevelPrefab {
 public:
  LevelPrefab() = delete;

  static constexpr int kMaxParts = 64;
  // The most level parts the level number asks for, when the template names no number.
  static constexpr int kMaxChosenParts = 4;
  // How far past its own part length the floor runs under a finish part.
  static constexpr float kFinishReach = 20.0f;
  // The floor starts this far before the first level part, where the player lands.
  static constexpr float kRunUp = 10.0f;

  static engine::Template Build(const nlohmann::json& data, const LevelPieces& pieces);
};

}  // namespace content
