#pragma once
// Draws a ribbon through a list of points, turned to face the camera, its width and colour
// blended from the first point to the last.

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"

namespace engine {

class LineRenderer : public Drawable {
 public:
  LineRenderer() : Drawable(Shader::Unlit) {}

  const std::vector<glm::vec3>& Positions() const { return positions_; }
  std::size_t PositionCount() const { return positions_.size(); }
  void SetPositionCount(std::size_t count) { positions_.resize(count, glm::vec3(0.0f)); }
  void SetPositions(std::vector<glm::vec3> positions) { positions_ = std::move(positions); }
  // Ignored, with a log line, past the last point.
  void SetPosition(std::size_t index, const glm::vec3& position);
  // The points in world space (they are in the object's space unless UseWorldSpace).
  std::vector<glm::vec3> WorldPositions() const;

  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // Joins the last point back to the first.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  void SetWidth(float width) { SetWidth(width, width); }
  const Color& StartColor() const { return startColor_; }
  const Color& EndColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end);
  void SetColor(const Color& color) { SetColors(color, color); }

  Bounds WorldBounds() const override;

 private:
  std::vector<glm::vec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace engine
