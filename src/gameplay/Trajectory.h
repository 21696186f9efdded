#pragma once
// A dotted preview of the throw, drawn from inside the held ball (the trajectory cohort): on
// levels 1 to 3, or once the player has missed missCount times in a row, the line grows to its
// full length and follows the bouncing player; otherwise it shrinks back. It goes the moment the
// ball is thrown. The points are the ball's positions at successive physics steps, integrated as
// the physics does (velocity first, then position), cut where a line cast meets the layer mask.

#include <cstdint>

#include "gameplay/GameLayers.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class LineRenderer;
}
class Ball;
class PlayerThrowBehaviour;

class Trajectory : public engine::Component {
 public:
  static constexpr int kDefaultVertexCount = 20;
  static constexpr int kDefaultMissCount = 4;
  // From level 4 on the line shows only after a run of misses.
  static constexpr int kAlwaysShownUpToLevel = 3;

  int VertexCount() const { return vertexCount; }
  void SetVertexCount(int value) { vertexCount = value; }
  float Step() const { return step; }
  void SetStep(float value) { step = value; }
  int MissCount() const { return missCount; }
  void SetMissCount(int value) { missCount = value; }
  std::uint32_t LayerMask() const { return layerMask; }
  void SetLayerMask(std::uint32_t mask) { layerMask = mask; }
  float CurrentStep() const { return currentStep; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Draw();

  int vertexCount = kDefaultVertexCount;
  float step = 1.0f;
  int missCount = kDefaultMissCount;
  std::uint32_t layerMask = GameLayers::TrajectoryMask();
  float currentStep = 0.0f;
  // The number of the level the ball was drawn in.
  int level = 1;
  engine::Ref<engine::LineRenderer> lineRenderer;
  bool shouldDraw = true;
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  engine::Ref<Ball> ball;
  engine::ScopedConnection onThrow;
};
