#include "platform/scene/ComponentRegistry.h"

#include "platform/scene/SceneObject.h"

namespace engine {
namespace {

std::size_t DepthOf(const SceneObject& object) {
  std::size_t depth = 0;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    ++depth;
  return depth;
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
  // Climb to the same depth, then to the children of the common ancestor (or to the roots).
  const SceneObject* x = &a.Object();
  const SceneObject* y = &b.Object();
  std::size_t depthX = DepthOf(*x);
  std::size_t depthY = DepthOf(*y);
  for (; depthX > depthY; --depthX) {
    x = x->Parent();
    if (x == y) return false;  // b's object is above a's
  }
  for (; depthY > depthX; --depthY) {
    y = y->Parent();
    if (y == x) return true;  // an ancestor comes before what is below it
  }
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  return x->SiblingIndex() < y->SiblingIndex();
}

}  // namespace engine
