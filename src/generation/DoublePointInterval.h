#pragma once
// Where a piece begins and ends. The piece is moved by moving its pivot; it attaches to its
// predecessor at its beginning, and the next piece attaches at its ending.
//
// Chaining: a new piece's pivot goes to the previous ending + VectorFromBeginningToPivot(), so
// that its beginning lands on the previous ending.
//
// The points are weak handles. A point that is unset or gone reads as the pivot (and a missing
// pivot as the world origin), so the derived vectors never fail.

#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class DoublePointInterval {
 public:
  static constexpr std::string_view DEFAULT_BEGINNING_POINT_NAME = "Beginning";
  static constexpr std::string_view DEFAULT_ENDING_POINT_NAME = "Ending";

  // No pivot: an interval still to be authored.
  DoublePointInterval() = default;
  // Finds the beginning and ending among the pivot's children (see Initialize).
  explicit DoublePointInterval(engine::Transform& pivot);
  // Stored as given; nothing is searched.
  DoublePointInterval(engine::Transform* pivot, engine::Transform* beginning,
                      engine::Transform* ending);

  // Unless there is no pivot or both points are set: the last direct child of the pivot named
  // "beginning" or "start" becomes the beginning, the last named "ending" or "end" the ending
  // (names trimmed and lower-cased); a point still missing is the pivot itself.
  void Initialize();

  // Valid within the call; nullptr when unset or gone.
  engine::Transform* Pivot() const { return TransformOf(pivot); }
  engine::Transform* Beginning() const { return TransformOf(beginning); }
  engine::Transform* Ending() const { return TransformOf(ending); }
  void SetPivot(engine::Transform* value) { pivot = RefOf(value); }
  void SetBeginning(engine::Transform* value) { beginning = RefOf(value); }
  void SetEnding(engine::Transform* value) { ending = RefOf(value); }

  glm::vec3 PivotPosition() const;
  glm::vec3 BeginningPosition() const;
  glm::vec3 EndingPosition() const;
  glm::vec3 VectorFromBeginningToPivot() const { return PivotPosition() - BeginningPosition(); }
  glm::vec3 VectorFromPivotToEnding() const { return EndingPosition() - PivotPosition(); }
  float Distance() const { return glm::length(EndingPosition() - BeginningPosition()); }

 private:
  static engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* object = ref.Get();
    return object ? &object->GetTransform() : nullptr;
  }
  static engine::Ref<engine::SceneObject> RefOf(engine::Transform* transform) {
    return transform ? engine::Ref<engine::SceneObject>(transform->Object())
                     : engine::Ref<engine::SceneObject>();
  }
  glm::vec3 PositionOr(const engine::Ref<engine::SceneObject>& point) const;

  engine::Ref<engine::SceneObject> pivot;
  engine::Ref<engine::SceneObject> beginning;
  engine::Ref<engine::SceneObject> ending;
};
