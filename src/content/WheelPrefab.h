#pragma once
// The casino finish's score wheel, which a finish part carries when the level template names a
// wheel. The wheel set (inactive until a winning user reaches it) holds the finish trampoline
// down the middle of the track, the wheel ahead of it at throwing distance (a hub and a ring of
// multiplier segments on a board that stops the balls that miss) and one shot indicator per
// bonus shot over the wheel. The wheel finish itself sits beside the finish part's own finish,
// which gives way to it in its cohort.
//
// Fields (all optional): name, shots, trampolineDistance (from the finish part's start),
// wheelDistance (from the trampoline), wheelHeight (of its middle above the trampoline),
// wheelRadius, hubRadius, multipliers (the ring's segments, in turn from the top), hubMultiplier,
// boardColor.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

class Finish;
namespace engine {
class SceneObject;
}

namespace content {

class WheelPrefab {
 public:
  WheelPrefab() = delete;

  static constexpr int kMaxShots = 10;
  static constexpr int kMaxSegments = 16;

  // The wheel set.
  static engine::Template Build(const nlohmann::json& data);
  // Lays the wheel set into a finish part and puts the wheel finish beside `finish`, with the
  // finish's podium, places and camera; `trampoline` is the one the winner lands on.
  static void Attach(engine::SceneObject& finishPart, Finish& finish, const engine::Template& wheel,
                     const engine::Template& trampoline);
};

}  // namespace content
