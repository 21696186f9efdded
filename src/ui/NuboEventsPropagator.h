#pragma once
// On an element that sits over another one that handles the pointer (a carousel's item over the
// carousel): the press, its release and the drags go on to the nearest ancestor that takes them.
// With a gesture capturer on the same object the press and a drag's begin are held back until
// the capturer has decided; they go on only when it declines (a release before it has decided
// declines), so its gesture never also presses what is below. A click goes on only after its
// press did.

#include <optional>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

namespace Nuboworks::Panels {

class NuboGestureCapturer;

class NuboEventsPropagator : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler,
                             public engine::PointerClickHandler,
                             public engine::DragHandler {
 public:
  // Scene data; kept for the element's settings, the decision above does not read it.
  bool PropagateIfGestureCaptured = false;

  bool IsBlocked() const { return isBlocked; }

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 private:
  void AttemptEnded(bool result);
  void PassOnPress(const engine::PointerEventData& data);

  engine::Ref<NuboGestureCapturer> gestureCapturer;
  std::optional<engine::PointerEventData> savedPointerDownEventData;
  std::optional<engine::PointerEventData> savedDragBeginEventData;
  bool isBlocked = false;
  bool pressPassedOn = false;
  engine::ScopedConnection attemptEnd;
};

}  // namespace Nuboworks::Panels
