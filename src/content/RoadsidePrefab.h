#pragma once
// The scenery along both edges of a level's course: stands, trees, lamps and flags, laid ahead of
// the camera as it comes and cleared behind it, between an entry and an exit at the two ends of
// the floor (their decoration changes every five levels). Only looks: nothing of it collides or
// takes part in the race.

#include "platform/scene/SceneObject.h"

namespace content {

class RoadsidePrefab {
 public:
  RoadsidePrefab() = delete;

  // Along the course, one roadside piece.
  static constexpr float kPieceLength = 6.0f;
  // How far ahead of the camera the roadside is laid, and how far behind it is kept.
  static constexpr float kAhead = 70.0f;
  static constexpr float kBehind = 90.0f;
  // The most pieces kept at once; the oldest go first.
  static constexpr int kMostPieces = 24;

  // A roadside chain under `level`, starting at `start` (level space) and running `length` along
  // +z, beside a course `courseWidth` wide; the level number picks the order of its pieces.
  static engine::SceneObject& Add(engine::SceneObject& level, const glm::vec3& start, float length,
                                  float courseWidth);
};

}  // namespace content
