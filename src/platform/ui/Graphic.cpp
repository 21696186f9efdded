/*
 * Looks up the components a graphic needs on each call, so it keeps no pointer that could go
 * stale.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
  return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
  return RectTransform::CanvasOf(Object());
}

}  // namespace engine
