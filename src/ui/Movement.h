#pragma once
// Where a draggable panel's content travels between shut and open.

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "ui/NuboDraggableContent.h"

namespace Nuboworks::Panels {

struct Movement {
  engine::Ref<NuboDraggableContent> DraggableContent;
  // When set, their anchored positions are the content's shut and open places.
  engine::Ref<engine::SceneObject> DragFrom;
  engine::Ref<engine::SceneObject> DragTo;
  engine::Ref<engine::SceneObject> DragFromAnchor;
  engine::Ref<engine::SceneObject> DragToAnchor;

  bool IsDraggable() const { return static_cast<bool>(DraggableContent); }
};

}  // namespace Nuboworks::Panels
