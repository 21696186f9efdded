#pragma once
// Passes every pointer event that reaches its object on as an event, for code that listens
// rather than derives. It takes every kind, so nothing bubbles past it.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/ui/PointerHandlers.h"

namespace engine {

class PointerEventTrigger : public Component,
                            public PointerDownHandler,
                            public PointerUpHandler,
                            public PointerClickHandler,
                            public PointerEnterHandler,
                            public PointerExitHandler,
                            public DragHandler {
 public:
  Event<const PointerEventData&> Down;
  Event<const PointerEventData&> Up;
  Event<const PointerEventData&> Click;
  Event<const PointerEventData&> Enter;
  Event<const PointerEventData&> Exit;
  Event<const PointerEventData&> BeginDrag;
  Event<const PointerEventData&> Drag;
  Event<const PointerEventData&> EndDrag;

  void OnPointerDown(const PointerEventData& data) override { Down.Raise(data); }
  void OnPointerUp(const PointerEventData& data) override { Up.Raise(data); }
  void OnPointerClick(const PointerEventData& data) override { Click.Raise(data); }
  void OnPointerEnter(const PointerEventData& data) override { Enter.Raise(data); }
  void OnPointerExit(const PointerEventData& data) override { Exit.Raise(data); }
  void OnBeginDrag(const PointerEventData& data) override { BeginDrag.Raise(data); }
  void OnDrag(const PointerEventData& data) override { Drag.Raise(data); }
  void OnEndDrag(const PointerEventData& data) override { EndDrag.Raise(data); }
};

}  // namespace engine
