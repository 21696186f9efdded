#pragma once
// Leaves a ribbon behind its moving object: a point every MinVertexDistance, each living Time
// seconds of game time. Colour and width run from the object (gradient time 0, start width) to
// the oldest point (time 1, end width).

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Gradient.h"

namespace engine {

class TrailRenderer : public Drawable {
 public:
  struct Point {
    glm::vec3 position;
    double time;  // game time it was left
  };

  TrailRenderer() : Drawable(Shader::Unlit) {}

  float Time() const { return time_; }
  void SetTime(float seconds);
  float MinVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance);
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  const Gradient& ColorGradient() const { return gradient_; }
  void SetColorGradient(Gradient gradient) { gradient_ = std::move(gradient); }
  // While not emitting, no points are added and the old ones still fade.
  bool Emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  void Clear() { points_.clear(); }

  // Oldest first.
  const std::vector<Point>& Points() const { return points_; }
  // The points to draw, oldest first, ending at the object while emitting.
  std::vector<glm::vec3> DrawPoints() const;

  Bounds WorldBounds() const override;

  void OnLateUpdate() override;

 private:
  std::vector<Point> points_;
  float time_ = 0.5f;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 0.2f;
  float endWidth_ = 0.0f;
  Gradient gradient_;
  bool emitting_ = true;
};

}  // namespace engine
