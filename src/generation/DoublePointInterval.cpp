/*
 * Finds a piece's end markers by name and reads the positions used for chaining. Initialize
 * settles the handles once, whereas positions are read from the live transforms at each call, so
 * they follow the piece as it moves.
 */
#include "generation/DoublePointInterval.h"

#include <cctype>
#include <string>

namespace {

// Trimmed and lower-cased, as authors type marker names loosely.
std::string NormalisedName(const std::string& name) {
  // The casts to unsigned char matter, since the character functions are undefined for negative
  // values. " Start " becomes "start".
  std::size_t first = 0;
  std::size_t last = name.size();
  while (first < last && std::isspace(static_cast<unsigned char>(name[first])))
    ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(name[last - 1])))
    --last;
  std::string result = name.substr(first, last - first);
  for (char& c : result)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

}  // namespace

DoublePointInterval::DoublePointInterval(engine::Transform& pivotTransform)
    : pivot(pivotTransform.Object()) {
  Initialize();
}

DoublePointInterval::DoublePointInterval(engine::Transform* pivotTransform,
                                         engine::Transform* beginningTransform,
                                         engine::Transform* endingTransform)
    : pivot(RefOf(pivotTransform)),
      beginning(RefOf(beginningTransform)),
      ending(RefOf(endingTransform)) {}

void DoublePointInterval::Initialize() {
  engine::SceneObject* root = pivot.Get();
  // With only one point set the scan still looks for both names, so a matching child replaces the
  // point already set.
  if (!root || (beginning && ending)) return;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::SceneObject& child = root->Child(i);
    const std::string name = NormalisedName(child.Name());
    if (name == "beginning" || name == "start") {
      beginning = child;
    } else if (name == "ending" || name == "end") {
      ending = child;
    }
  }
  // A piece with neither marker gets both points at its pivot, hence zero length.
  if (!beginning) beginning = pivot;
  if (!ending) ending = pivot;
}

glm::vec3 DoublePointInterval::PositionOr(const engine::Ref<engine::SceneObject>& point) const {
  if (engine::SceneObject* object = point.Get()) return object->GetTransform().Position();
  if (engine::SceneObject* root = pivot.Get()) return root->GetTransform().Position();
  return glm::vec3(0.0f);
}

glm::vec3 DoublePointInterval::PivotPosition() const {
  return PositionOr(pivot);
}

// With the pivot at x = 2 and the beginning at x = 0, the vector between them is 2; after an
// ending at x = 10 the pivot goes to 12 and the beginning lands on 10.
glm::vec3 DoublePointInterval::BeginningPosition() const {
  return PositionOr(beginning);
}

glm::vec3 DoublePointInterval::EndingPosition() const {
  return PositionOr(ending);
}
