#pragma once
// The line a carousel's items travel along: a polyline through their places, with a parametric
// position from 0 at the first point to 1 at the last. An infinite carousel's path runs half an
// item gap (or the authored share) past each end, so that the items wrap around evenly.
// Positions before the first point and after the last go on along the end segments.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace Nuboworks::Panels {

class CarouselPath {
 public:
  struct PathPoint {
    float ParametricPosition = 0;
    glm::vec2 Position{0.0f};  // in the content's space
  };
  struct PathSegment {
    std::size_t Start = 0;  // indices into Points
    std::size_t End = 0;
    bool IsFirst = false;
    bool IsLast = false;
  };

  // False, with the path emptied, when there are fewer than two places or no length.
  bool SetPath(const std::vector<glm::vec2>& places, bool infinite,
               float distanceBetweenFirstAndLast, bool avarage, bool elementsRetainPositions);
  bool Empty() const { return segments_.empty(); }

  glm::vec2 GetPosition(float parametricPosition) const;
  // The nearest point on the path (within its ends) and its parametric position.
  glm::vec2 GetPathPoint(const glm::vec2& point) const;
  float GetParametricPosition(const glm::vec2& point) const;

  const std::vector<PathPoint>& Points() const { return points_; }
  const std::vector<PathSegment>& Segments() const { return segments_; }
  float Magnitude() const { return magnitude_; }

 private:
  const PathSegment& GetPathSegment(float parametricPosition) const;
  // The segment nearest the point, and how far along it (0..1).
  std::pair<const PathSegment*, float> Nearest(const glm::vec2& point) const;

  std::vector<PathPoint> points_;
  std::vector<PathSegment> segments_;
  float magnitude_ = 0;
};

}  // namespace Nuboworks::Panels
