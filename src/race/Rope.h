#pragma once
// An authoring tool that turns a chain of objects (each the first child of the one before) into
// a hanging rope of hinged rigid bodies, or back into plain objects. Nothing in the game calls
// it at run time.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Rope : public engine::Component {
 public:
  static constexpr int kDefaultSegmentsCount = 10;
  static constexpr float kDefaultSegmentLength = 1.0f;
  static constexpr float kDefaultSpringForce = 5.0f;
  static constexpr float kDefaultMass = 0.1f;
  static constexpr float kLimitDegrees = 30.0f;

  int SegmentsCount() const { return segmentsCount; }
  void SetSegmentsCount(int value) { segmentsCount = value; }
  float SegmentLength() const { return segmentLength; }
  void SetSegmentLength(float value) { segmentLength = value; }
  float SpringForce() const { return springForce; }
  void SetSpringForce(float value) { springForce = value; }
  float Mass() const { return mass; }
  void SetMass(float value) { mass = value; }
  engine::SceneObject* RopeStart() const { return ropeStart.Get(); }
  void SetRopeStart(engine::SceneObject* value) { ropeStart = value; }

  // Takes the bodies and joints off the chain (they stop acting at once) and lays it out
  // straight back along -z, segmentLength apart, every link shown at unit scale.
  void Clear();
  // Clear, then the first segmentsCount links become bodies, the first kinematic and each
  // later one hinged to the one before; the link after the last is hidden at its parent's
  // origin. A chain not longer than segmentsCount is left cleared, with a log line.
  void Create();

 private:
  int segmentsCount = kDefaultSegmentsCount;
  float segmentLength = kDefaultSegmentLength;
  float springForce = kDefaultSpringForce;
  float mass = kDefaultMass;
  engine::Ref<engine::SceneObject> ropeStart;
};
