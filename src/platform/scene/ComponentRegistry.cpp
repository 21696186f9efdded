#include "platform/scene/ComponentRegistry.h"

#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

// The object and its ancestors, root first.
std::vector<const SceneObject*> PathOf(const SceneObject& object) {
  std::vector<const SceneObject*> path;
  for (const SceneObject* o = &object; o; o = o->Parent())
    path.push_back(o);
  std::reverse(path.begin(), path.end());
  return path;
}

std::size_t ComponentIndex(const Component& component) {
  const SceneObject& object = component.Object();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (&object.ComponentAt(i) == &component) return i;
  }
  return object.ComponentCount();
}

}  // namespace

bool PrecedesInHierarchy(const Component& a, const Component& b) {
  if (&a.Object() == &b.Object()) return ComponentIndex(a) < ComponentIndex(b);
  const auto pathA = PathOf(a.Object());
  const auto pathB = PathOf(b.Object());
  std::size_t depth = 0;
  while (depth < pathA.size() && depth < pathB.size() && pathA[depth] == pathB[depth])
    ++depth;
  // An ancestor comes before what is below it.
  if (depth == pathA.size()) return true;
  if (depth == pathB.size()) return false;
  return pathA[depth]->SiblingIndex() < pathB[depth]->SiblingIndex();
}

}  // namespace engine
