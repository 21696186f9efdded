/*
 * Turns the items' places into a polyline and converts between parametric positions and points on
 * it. SetPath rebuilds points_, segments_ and magnitude_ from nothing, each segment naming its
 * ends by index into points_. GetPosition then goes from parameter to point, while GetPathPoint
 * and GetParametricPosition share Nearest for the way back. While the path is empty these queries
 * give zero.
 */
#include "ui/CarouselPath.h"

#include <limits>
#include <utility>

namespace Nuboworks::Panels {

bool CarouselPath::SetPath(const std::vector<glm::vec2>& places, bool infinite,
                           float distanceBetweenFirstAndLast, bool avarage,
                           bool elementsRetainPositions) {
  points_.clear();
  segments_.clear();
  magnitude_ = 0;
  if (places.size() < 2) return false;

  std::vector<glm::vec2> line = places;
  float length = 0;
  for (std::size_t i = 1; i < places.size(); ++i)
    length += glm::distance(places[i - 1], places[i]);
  // Written as a negated test so that a NaN length is refused as well as zero.
  if (!(length > 0)) return false;

  if (infinite) {
    // With three places at x 0, 100 and 200, avarage gives d = 1/2 and an extension of 50 at each
    // end, so the line runs from -50 to 250 and magnitude_ becomes 300.
    const float d =
        avarage ? 1.0f / static_cast<float>(places.size() - 1) : distanceBetweenFirstAndLast;
    const float extension = d * length / 2.0f;
    const auto direction = [](const glm::vec2& from, const glm::vec2& to) {
      const glm::vec2 v = to - from;
      const float l = glm::length(v);
      return l > 0 ? v / l : glm::vec2(0.0f);
    };
    const glm::vec2 before = places.front() - direction(places[0], places[1]) * extension;
    const glm::vec2 after =
        places.back() + direction(places[places.size() - 2], places.back()) * extension;
    line.insert(line.begin(), before);
    line.push_back(after);
    length += d * length;
  }
  magnitude_ = length;

  float travelled = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (i > 0) travelled += glm::distance(line[i - 1], line[i]);
    float parametric = travelled / magnitude_;
    if (elementsRetainPositions) {
      if (infinite) {
        // The items evenly over one turn, half a gap in from either end of the path.
        const auto n = static_cast<float>(places.size());
        if (i == 0) {
          parametric = 0;
        } else if (i == line.size() - 1) {
          parametric = 1;
        } else {
          // i - 1 leaves out the added front point. Three items get 1/6, 1/2 and 5/6, so the gap
          // across the wrap, 1/6 + 1/6, equals the 1/3 between neighbours.
          parametric = (static_cast<float>(i - 1) + 0.5f) / n;
        }
      } else {
        parametric = static_cast<float>(i) / static_cast<float>(line.size() - 1);
      }
    }
    points_.push_back({parametric, line[i]});
  }
  for (std::size_t i = 1; i < points_.size(); ++i)
    segments_.push_back({i - 1, i, i == 1, i == points_.size() - 1});
  return true;
}

const CarouselPath::PathSegment& CarouselPath::GetPathSegment(float parametricPosition) const {
  for (const PathSegment& s : segments_) {
    // Segments are in path order, so the first whose end is not yet passed holds the position; a
    // negative position falls to the first segment.
    if (parametricPosition <= points_[s.End].ParametricPosition) return s;
  }
  return segments_.back();  // beyond the last point: the last segment goes on
}

glm::vec2 CarouselPath::GetPosition(float parametricPosition) const {
  if (segments_.empty()) return glm::vec2(0.0f);
  const PathSegment& s = GetPathSegment(parametricPosition);
  const PathPoint& a = points_[s.Start];
  const PathPoint& b = points_[s.End];
  const float span = b.ParametricPosition - a.ParametricPosition;
  // A position beyond the ends gives t below 0 or above 1, which is what extends the end segments.
  // The test avoids dividing by a zero span, as two equal places can make.
  const float t = span > std::numeric_limits<float>::min()
                      ? (parametricPosition - a.ParametricPosition) / span
                      : parametricPosition;
  return a.Position + (b.Position - a.Position) * t;
}

std::pair<const CarouselPath::PathSegment*, float> CarouselPath::Nearest(
    const glm::vec2& point) const {
  const PathSegment* best = nullptr;
  float bestT = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (const PathSegment& s : segments_) {
    const glm::vec2 a = points_[s.Start].Position;
    const glm::vec2 ab = points_[s.End].Position - a;
    const float l2 = glm::dot(ab, ab);
    // Projects the point onto the segment and cuts the result to its ends. For a segment from (0,
    // 0) to (10, 0), the point (4, 3) gives 40 / 100 = 0.4 and a distance of 3.
    const float t = l2 > 0 ? glm::clamp(glm::dot(point - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    const float distance = glm::distance(point, a + ab * t);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &s;
      bestT = t;
    }
  }
  return {best, bestT};
}

glm::vec2 CarouselPath::GetPathPoint(const glm::vec2& point) const {
  const auto [segment, t] = Nearest(point);
  if (!segment) return glm::vec2(0.0f);
  const glm::vec2 a = points_[segment->Start].Position;
  return a + (points_[segment->End].Position - a) * t;
}

float CarouselPath::GetParametricPosition(const glm::vec2& point) const {
  const auto [segment, t] = Nearest(point);
  if (!segment) return 0;
  const float a = points_[segment->Start].ParametricPosition;
  return a + (points_[segment->End].ParametricPosition - a) * t;
}

}  // namespace Nuboworks::Panels
