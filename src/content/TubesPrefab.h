#pragma once
// The tubes cohort's finish set, laid into every finish part. The set (inactive until a user
// winning from level 3 on reaches it) holds the finish trampoline down the middle of the track,
// several tube layouts of which the level's shows (mouths opening upward along the throwing line,
// each tube bending down and back to end over a cup) and a row of cups across the track beyond
// them, whose numbers come from the level's multiplier pattern. The tubes finish itself sits on
// the finish part's finish object, whose own finish gives way to it in its cohort.
//
// Fields (all optional): name, trampolineDistance (from the finish part's start), mouthHeight
// (above the trampoline), tubeRadius, cups (how many), cupSpacing, cupDistance (from the
// trampoline), layouts (a list of layouts, each a list of tubes {"mouth": distance from the
// trampoline, "cup": index of the cup it ends over}), patterns (lists of numbers, one per cup),
// tubeColor, cupColor.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

class Finish;
namespace engine {
class SceneObject;
}

namespace content {

class TubesPrefab {
 public:
  TubesPrefab() = delete;

  static constexpr int kMaxCups = 8;
  static constexpr int kMaxLayouts = 8;
  static constexpr int kMaxTubes = 4;
  static constexpr int kMaxPatterns = 16;
  // From the tube's end, the dropped ball flies back this far before it is level with the rims.
  static constexpr float kDropLead = 1.4f;
  // The end stands this high over the rims.
  static constexpr float kEndAboveRim = 0.4f;

  // The tubes set.
  static engine::Template Build(const nlohmann::json& data);
  // Lays the set under the finish object and puts the tubes finish beside `finish`, with the
  // finish's podium, places and camera; `trampoline` is the one the winner lands on.
  static void Attach(engine::SceneObject& finishPart, Finish& finish, const engine::Template& tubes,
                     const engine::Template& trampoline);
};

}  // namespace content
