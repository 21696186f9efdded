#pragma once
// A carousel: the children of the panel's Content are items laid out along a path (a row, a
// column, or the line through their own places). The player drags them past the selector (the
// Content's centre unless set); on release the nearest item, or in one-by-one mode the next or
// previous one in the swipe's direction, glides to the selector and becomes the selected item.
// A tap on an item selects it. An infinite carousel wraps its items around.
//
// All motion is one velocity along the path, in path lengths per frame, applied to every item
// each frame while the panel is open; the gesture capturer on the same object says when the
// finger has it. The items' places are taken when the path is built (the first frame, and again
// when the number of items changes): a layout group on the Content arranges them once, then
// the carousel moves them itself. An item at rest ends exactly on the selector.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "ui/CarouselPath.h"
#include "ui/IGestureHandler.h"
#include "ui/NuboPanel.h"

namespace engine {
class RectTransform;
}

namespace Nuboworks::Panels {

class CarouselItemBehaviour;
class NuboGestureCapturer;

enum class CarouselState : std::int32_t {
  Idle = 0,
  Grabbed = 1,
  Released = 2,
  Transitioning = 3,
  Repelling = 4,  // not entered: the repelling flag tells it
};
enum class ControlType : std::int32_t { Horizontal = 0, Vertical = 1, AlongPath = 2 };
enum class CarouselType : std::int32_t { OneByOne = 0, FreeScrolling = 1 };
enum class NuboSnapPosition : std::int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3, Middle = 4 };

class NuboCarousel : public NuboPanel, public IGestureHandler {
 public:
  // Scene data.
  Panels::ControlType ControlType = Panels::ControlType::Horizontal;
  Panels::CarouselType CarouselType = Panels::CarouselType::OneByOne;
  engine::Ref<engine::RectTransform> Selector;
  bool ElementsRetainPositions = true;
  float OverallSpeed = 1;  // authored, like RepellMultiplier; the motion reads neither
  float GrabDrag = 1;
  float ItemGravity = 0.7f;
  float ItemDrag = 0.3f;
  float BoundsForce = 0.2f;
  float BoundsDrag = 0;
  float SnapReaction = 0.5f;
  float ScrollingDrag = 0.3f;
  float DistanceBetweenFirstAndLast = 0.5f;
  bool IsInfinite = false;
  bool Avarage = true;
  bool AllowBounceFromSides = false;
  float RepellMultiplier = 1;

  // Raised when another item becomes the selected one; SelectedTransform is already the new one.
  engine::Event<> OnCarouselItemChange;

  engine::RectTransform* SelectedTransform() const { return selectedTransform.Get(); }
  // The selected item's place among the Content's children; -1 without one.
  int SelectedIndex() const;
  CarouselState State() const { return state; }
  float Velocity() const { return velocity; }
  float Position() const { return position; }
  bool Repelling() const { return repelling; }
  const CarouselPath& Path() const { return path; }

  // Make the next, the previous or the given item the target the carousel glides to.
  void SelectNextItem();
  void SelectPreviousItem();
  void SelectItem(engine::RectTransform& item);

  void OnInit() override;
  void PanelUpdate() override;

  void OnGestureAttemptBegin() override;
  void OnGestureAttemptEnd(bool result) override;
  void OnGestureStart() override;
  void OnGestureEnd() override;

 private:
  struct Item {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<CarouselItemBehaviour> behaviour;
  };

  NuboGestureCapturer* Capturer();
  bool EnsurePath();
  bool BuildPath();
  glm::vec2 InputPosition();
  float GrabPosition();
  glm::vec2 SelectorLocal() const;
  float SelectorParametric() const;
  // The item nearest the selector, the first on a tie.
  const Item* Nearest() const;
  void ChangeSelection(const Item* to);
  void TryToClick();
  void Target(const Item* item);
  void Neighbour(int step);
  void Move(float by);
  void Rest();

  CarouselState state = CarouselState::Released;
  glm::vec2 startMousePosition{0.0f};
  engine::Ref<engine::RectTransform> selectedTransform;
  engine::Ref<engine::RectTransform> rememberedSelection;
  engine::Ref<engine::RectTransform> pendingTransformToTransitionTo;
  bool repelling = false;
  bool shouldHandleControlLost = false;
  bool shouldSwipe = false;
  float velocity = 0;
  float position = 0;
  float physicalMouseParametricPosition = 0;
  CarouselPath path;
  engine::Ref<NuboGestureCapturer> captureControlItem;
  std::vector<Item> items;
  std::size_t builtFromChildren = 0;
};

}  // namespace Nuboworks::Panels
