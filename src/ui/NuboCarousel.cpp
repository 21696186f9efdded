/*
 * Moves items along a path, under the finger or by themselves, until one rests on the selector.
 * Positions on the path are parametric, with 1 as its whole length. The gesture callbacks and
 * Select methods record a state, a target or a grab point; PanelUpdate then settles a release,
 * updates the selection, works out the velocity and calls Move. A gesture normally runs from
 * Grabbed through Released and Transitioning to Idle, while Target goes straight to Transitioning.
 * EnsurePath rebuilds the items when children come or go.
 */
#include "ui/NuboCarousel.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/CarouselItemBehaviour.h"
#include "ui/NuboEventsPropagator.h"
#include "ui/NuboGestureCapturer.h"

namespace Nuboworks::Panels {
namespace {

float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Where the item's pivot sits in its parent's space (the parent's pivot at the origin), and the
// anchored position that puts it at a given place there.
glm::vec2 CarouselAnchorPoint(const engine::RectTransform& item) {
  const engine::SceneObject* parent = item.Object().Parent();
  const engine::RectTransform* parentRect =
      parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  const engine::UiRect p = parentRect ? parentRect->Rect() : engine::UiRect{};
  // Anchors are fractions of the parent's rect. With a parent from -50 to 50 and both anchors at
  // 0.5 the result is 0; with anchors at 0 and 1, a pivot of 0.5 picks the middle of the stretch,
  // again 0.
  const glm::vec2 aMin = p.min + item.AnchorMin() * p.Size();
  const glm::vec2 aMax = p.min + item.AnchorMax() * p.Size();
  return aMin + (aMax - aMin) * item.Pivot();
}

glm::vec2 CarouselPlaceOf(const engine::RectTransform& item) {
  return CarouselAnchorPoint(item) + item.AnchoredPosition();
}

void CarouselPlace(engine::RectTransform& item, const glm::vec2& place) {
  // Inverse of CarouselPlaceOf, so items with different anchors or pivots can share one path.
  item.SetAnchoredPosition(place - CarouselAnchorPoint(item));
}

}  // namespace

void NuboCarousel::OnInit() {
  captureControlItem = GetComponent<NuboGestureCapturer>();
}

NuboGestureCapturer* NuboCarousel::Capturer() {
  if (!captureControlItem) captureControlItem = GetComponent<NuboGestureCapturer>();
  return captureControlItem.Get();
}

int NuboCarousel::SelectedIndex() const {
  const engine::RectTransform* selected = selectedTransform.Get();
  // Counts siblings, including children without a RectTransform, so it may differ from the index
  // in items.
  return selected ? static_cast<int>(selected->Object().SiblingIndex()) : -1;
}

bool NuboCarousel::EnsurePath() {
  const engine::RectTransform* content = Content().Get();
  if (!content) return false;
  const bool itemsGone = std::any_of(items.begin(), items.end(),
                                     [](const Item& i) { return !i.rect || !i.behaviour; });
  // The child count catches an added child, itemsGone a destroyed one even if another took its
  // place. Reordering or moving children does not trigger a rebuild.
  if (path.Empty() || itemsGone || builtFromChildren != content->Object().ChildCount())
    return BuildPath();
  return true;
}

bool NuboCarousel::BuildPath() {
  engine::RectTransform* content = Content().Get();
  // Cleared first, so a build that fails leaves no stale items or path behind.
  items.clear();
  path = {};
  if (!content) return false;
  if (!Selector) Selector = Content();
  engine::SceneObject& contentObject = content->Object();
  builtFromChildren = contentObject.ChildCount();

  // A row or column spans one parent's width or height per item, arranged once; from then on the
  // carousel places the items itself.
  if (auto* layout = contentObject.GetComponent<engine::LayoutGroup>();
      layout && layout->Enabled()) {
    const engine::SceneObject* parent = contentObject.Parent();
    const auto* parentRect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (parentRect) {
      const glm::vec2 room = parentRect->Rect().Size();
      const auto n = static_cast<float>(builtFromChildren);
      glm::vec2 size = content->Rect().Size();
      if (layout->Horizontal()) {
        // Four children in a parent 300 wide make the content 1200 wide.
        size.x = room.x * n;
      } else {
        size.y = room.y * n;
      }
      content->SetSize(size);
    }
    if (engine::Canvas* canvas = engine::RectTransform::CanvasOf(contentObject))
      canvas->UpdateLayout();
    // Must follow UpdateLayout, which arranges the items in the places read below. Left on, the
    // group could put them back while the carousel moves them.
    layout->SetEnabled(false);
  }

  std::vector<glm::vec2> places;
  for (std::size_t i = 0; i < contentObject.ChildCount(); ++i) {
    engine::SceneObject& child = contentObject.Child(i);
    if (auto* rect = child.GetComponent<engine::RectTransform>()) {
      items.push_back({engine::Ref<engine::RectTransform>(*rect), {}});
      places.push_back(CarouselPlaceOf(*rect));
    }
  }
  if (items.size() < 2 || !path.SetPath(places, IsInfinite, DistanceBetweenFirstAndLast, Avarage,
                                        ElementsRetainPositions)) {
    items.clear();
    path = {};
    return false;
  }

  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::SceneObject& object = items[i].rect.Get()->Object();
    auto* behaviour = object.GetComponent<CarouselItemBehaviour>();
    if (!behaviour) behaviour = &object.AddComponent<CarouselItemBehaviour>();
    if (!object.GetComponent<NuboEventsPropagator>()) object.AddComponent<NuboEventsPropagator>();
    items[i].behaviour = *behaviour;
    // All start unselected; the nearest is selected after the loop, because Nearest skips items
    // without a behaviour.
    behaviour->Unselect();
    behaviour->ParametricPosition = path.GetParametricPosition(places[i]);
  }
  const Item* nearest = Nearest();
  if (nearest && nearest->rect != selectedTransform) {
    selectedTransform = nearest->rect;
    OnCarouselItemChange.Raise();
  }
  if (nearest) {
    nearest->behaviour.Get()->Select();
    position = nearest->behaviour.Get()->ParametricPosition;
  }
  return true;
}

glm::vec2 NuboCarousel::InputPosition() {
  if (NuboGestureCapturer* capturer = Capturer()) return capturer->GetWorldInputPosition();
  const engine::Input* input = engine::Input::Of(GetScene());
  return input ? input->MousePosition() : glm::vec2(0.0f);
}

float NuboCarousel::GrabPosition() {
  const engine::RectTransform* content = Content().Get();
  if (!content || path.Empty()) return 0;
  // Callers use the difference between two results, so the origin does not matter. On a horizontal
  // path 600 long, moving the finger by 150 changes the result by 0.25.
  const glm::vec2 local = content->ScreenToLocal(InputPosition()).value_or(glm::vec2(0.0f));
  switch (ControlType) {
    case Panels::ControlType::Horizontal:
      return local.x / path.Magnitude();
    case Panels::ControlType::Vertical:
      return local.y / path.Magnitude();
    case Panels::ControlType::AlongPath:
      return path.GetParametricPosition(local);
  }
  return 0;
}

glm::vec2 NuboCarousel::SelectorLocal() const {
  const engine::RectTransform* content = Content().Get();
  const engine::RectTransform* selector = Selector.Get();
  // A selector that is the content itself sits at the content's own origin; another one goes
  // through screen space, as it may have a different parent.
  if (!content || !selector || selector == content) return glm::vec2(0.0f);
  const glm::vec2 screen = engine::RectTransform::PlacementOf(selector->Object()).ToScreen({0, 0});
  return content->ScreenToLocal(screen).value_or(glm::vec2(0.0f));
}

float NuboCarousel::SelectorParametric() const {
  return path.GetParametricPosition(SelectorLocal());
}

const NuboCarousel::Item* NuboCarousel::Nearest() const {
  const glm::vec2 selector = SelectorLocal();
  const Item* best = nullptr;
  float bestDistance = 0;
  for (const Item& item : items) {
    const engine::RectTransform* rect = item.rect.Get();
    if (!rect || !item.behaviour) continue;
    const glm::vec2 d = CarouselPlaceOf(*rect) - selector;
    const float distance = glm::dot(d, d);
    if (!best || distance < bestDistance) {
      best = &item;
      bestDistance = distance;
    }
  }
  return best;
}

void NuboCarousel::ChangeSelection(const Item* to) {
  if (!to || to->rect == selectedTransform) return;
  // Fetched before selectedTransform is overwritten. When the event goes out, SelectedIndex
  // already gives the new item although its Select has not run yet.
  CarouselItemBehaviour* former = nullptr;
  if (const engine::RectTransform* old = selectedTransform.Get())
    former = old->GetComponent<CarouselItemBehaviour>();
  selectedTransform = to->rect;
  OnCarouselItemChange.Raise();
  if (former && former->IsSelected()) former->Unselect();
  if (CarouselItemBehaviour* now = to->behaviour.Get()) now->Select();
}

void NuboCarousel::Target(const Item* item) {
  if (!item) return;
  pendingTransformToTransitionTo = item->rect;
  state = CarouselState::Transitioning;
}

void NuboCarousel::Neighbour(int step) {
  if (!EnsurePath()) return;
  std::vector<const Item*> order;
  for (const Item& item : items) {
    if (item.rect && item.behaviour) order.push_back(&item);
  }
  // The order is taken along the path, not from the hierarchy, because wrapping in Move can carry
  // an item from one end to the other.
  std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
    return a->behaviour.Get()->ParametricPosition < b->behaviour.Get()->ParametricPosition;
  });
  const auto at = std::find_if(order.begin(), order.end(),
                               [&](const Item* i) { return i->rect == selectedTransform; });
  if (at == order.end()) return;
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t index = (at - order.begin()) + step;
  if (IsInfinite) {
    // Adding n handles negatives: with four items, -1 % 4 is -1, which becomes 3, while an index
    // of 4 wraps to 0.
    index = ((index % n) + n) % n;
  } else {
    index = std::clamp<std::ptrdiff_t>(index, 0, n - 1);
  }
  Target(order[static_cast<std::size_t>(index)]);
}

void NuboCarousel::SelectNextItem() {
  Neighbour(1);
}

void NuboCarousel::SelectPreviousItem() {
  Neighbour(-1);
}

void NuboCarousel::SelectItem(engine::RectTransform& item) {
  if (!EnsurePath()) return;
  for (const Item& i : items) {
    if (i.rect.Get() == &item) Target(&i);
  }
}

void NuboCarousel::OnGestureAttemptBegin() {
  startMousePosition = InputPosition();
}

void NuboCarousel::OnGestureAttemptEnd(bool result) {
  if (!result) TryToClick();
}

void NuboCarousel::OnGestureStart() {
  if (!EnsurePath()) return;
  physicalMouseParametricPosition = GrabPosition();
  // The finger takes over from a glide in progress, whose target is dropped.
  pendingTransformToTransitionTo.Reset();
  state = CarouselState::Grabbed;
}

void NuboCarousel::OnGestureEnd() {
  TryToClick();
  // The state change waits for PanelUpdate, which turns these flags into a release and perhaps a
  // swipe.
  shouldHandleControlLost = true;
  const NuboGestureCapturer* capturer = Capturer();
  shouldSwipe = capturer && capturer->GestureState() == GestureState::Active;
}

void NuboCarousel::TryToClick() {
  const glm::vec2 now = InputPosition();
  if (glm::distance(now, startMousePosition) >= NuboGestureCapturer::MIN_CLICK_DISTANCE) return;
  const engine::RectTransform* content = Content().Get();
  engine::UiSystem* ui = engine::UiSystem::Of(GetScene());
  if (!content || !ui || !EnsurePath()) return;
  for (const engine::RaycastResult& hit : ui->RaycastAll(now)) {
    // Climbs from the object hit to the direct child of the content that holds it, so a press on a
    // label deep inside an item finds the item. Hits that lead to no such child are passed over.
    for (engine::SceneObject* o = hit.object.Get(); o; o = o->Parent()) {
      if (o->Parent() != &content->Object()) continue;
      for (const Item& item : items) {
        if (item.rect && &item.rect.Get()->Object() == o) Target(&item);
      }
      return;
    }
  }
}

void NuboCarousel::PanelUpdate() {
  if (NuboGestureCapturer* capturer = Capturer()) {
    switch (ControlType) {
      case Panels::ControlType::Horizontal:
        capturer->CaptureType = GestureType::Horizontal;
        break;
      case Panels::ControlType::Vertical:
        capturer->CaptureType = GestureType::Vertical;
        break;
      case Panels::ControlType::AlongPath:
        capturer->CaptureType = GestureType::Any;
        break;
    }
  }
  // EnsurePath is evaluated first, so an idle carousel still takes in added children.
  if (!EnsurePath() || state == CarouselState::Idle) return;
  const float s = SelectorParametric();

  if (shouldHandleControlLost) {
    state = CarouselState::Released;
    if (CarouselType == Panels::CarouselType::OneByOne && shouldSwipe) {
      // The grab point advances with the applied velocity, so within the bounds this is what the
      // finger has moved since the last update, not the whole swipe. Moving towards higher
      // positions brings in the previous item; a still finger picks no neighbour.
      const float d = GrabPosition() - physicalMouseParametricPosition;
      if (d > 0.0001f) {
        SelectPreviousItem();
      } else if (d < -0.0001f) {
        SelectNextItem();
      }
    }
    shouldHandleControlLost = false;
    shouldSwipe = false;
  }

  // Selection.
  const Item* nearest = Nearest();
  if (const engine::RectTransform* selected = selectedTransform.Get()) {
    if (auto* animator = selected->GetComponent<engine::Animator>();
        animator && animator->Controller())
      animator->SetBool(CarouselItemBehaviour::kIsSelected, true);
    if (state == CarouselState::Grabbed && nearest && nearest->rect != selectedTransform) {
      if (auto* behaviour = selected->GetComponent<CarouselItemBehaviour>();
          behaviour && behaviour->IsSelected())
        behaviour->Unselect();
    }
  }
  if (state != CarouselState::Transitioning) {
    // Outside a transition the item nearest the selector becomes the selected one. During a
    // transition the target stays selected while other items pass closer.
    ChangeSelection(nearest);
  } else if (pendingTransformToTransitionTo) {
    rememberedSelection = selectedTransform;
    for (const Item& item : items) {
      if (item.rect == pendingTransformToTransitionTo) ChangeSelection(&item);
    }
  }
  // OneByOne starts to glide at once. Otherwise the scroll must first slow down, below 0.005 for a
  // SnapReaction of 0.1, and where bouncing is allowed the items must be back within the bounds.
  if (state == CarouselState::Released &&
      (CarouselType == Panels::CarouselType::OneByOne ||
       ((!repelling || !AllowBounceFromSides) && std::abs(velocity) < SnapReaction * 0.05f)))
    state = CarouselState::Transitioning;

  // Attraction to the selector.
  const CarouselItemBehaviour* selectedItem = nullptr;
  for (const Item& item : items) {
    if (item.rect == selectedTransform) selectedItem = item.behaviour.Get();
  }
  // Takes the velocity part of the way towards the remaining gap: with an ItemGravity of 1, a gap
  // of 0.2 and no velocity yet, it becomes 0.05.
  if (state == CarouselState::Transitioning && selectedItem)
    velocity += (s - selectedItem->ParametricPosition - velocity) * ItemGravity * 0.25f;

  // Drag.
  if (state == CarouselState::Grabbed) {
    velocity *= Clamp01(1 - GrabDrag * 35 * 0.017f);
  } else {
    // The factors apply per update, not per second. A ScrollingDrag of 1 keeps 0.79 of the
    // velocity, and an ItemDrag of 1 then keeps 0.405 of that; the clamp makes a large drag stop
    // the motion instead of reversing it.
    velocity *= Clamp01(1 - ScrollingDrag * 35 * 0.006f);
    if (state == CarouselState::Transitioning) velocity *= Clamp01(1 - ItemDrag * 35 * 0.017f);
  }
  if (repelling) velocity *= Clamp01(1 - BoundsDrag * 35 * 0.017f);

  // While held, the items follow the finger and earlier momentum is replaced; the bounds below may
  // still hold them back.
  if (state == CarouselState::Grabbed) velocity = GrabPosition() - physicalMouseParametricPosition;

  // Bounds: past either end item the selector pulls the items back.
  float lowest = 0;
  float highest = 0;
  bool first = true;
  for (const Item& item : items) {
    if (const CarouselItemBehaviour* b = item.behaviour.Get()) {
      lowest = first ? b->ParametricPosition : std::min(lowest, b->ParametricPosition);
      highest = first ? b->ParametricPosition : std::max(highest, b->ParametricPosition);
      first = false;
    }
  }
  lowest += velocity;
  highest += velocity;
  repelling = s < lowest - 0.01f || s > highest + 0.01f;
  // With the selector at 0 and the lowest item due at 0.04, the force is -0.04, which moves the
  // items back.
  const float force = s < lowest ? s - lowest : (s > highest ? s - highest : 0.0f);
  // While held, a BoundsForce of 0 takes back the full overshoot; after release the pull is spread
  // over many updates, 0.02 of it at a time for a BoundsDrag of 0.
  const float k = state == CarouselState::Grabbed ? 1.0f : (1 - BoundsDrag) / 50.0f;
  velocity += force * (1 - BoundsForce) * k;
  // Advancing by what was applied leaves the next difference to new finger movement, plus whatever
  // the bounds held back.
  physicalMouseParametricPosition += velocity;
  Move(velocity);

  // Rest.
  if (state == CarouselState::Released && velocity == 0) {
    state = CarouselState::Idle;
  } else if (state == CarouselState::Transitioning && std::abs(velocity) < 0.0001f && Nearest() &&
             Nearest()->rect == selectedTransform) {
    // Low speed alone is not enough: a glide can begin nearly still, with another item closest to
    // the selector.
    Rest();
  }
}

void NuboCarousel::Move(float by) {
  const float s = SelectorParametric();
  // Runs opposite to the items and wraps at the ends: 0.05 less 0.1 gives -0.05, which becomes
  // 0.95.
  position -= by;
  if (position < 0) position += 1;
  if (position > 1) position -= 1;
  for (const Item& item : items) {
    CarouselItemBehaviour* b = item.behaviour.Get();
    engine::RectTransform* rect = item.rect.Get();
    if (!b || !rect) continue;
    b->ParametricPosition += by;
    if (IsInfinite) {
      // Brings an item back within half a path of the selector: with s at 0.5, one reaching 1.02
      // goes to 0.02 and reappears at the other end.
      if (b->ParametricPosition > s + 0.5f) b->ParametricPosition -= 1;
      if (b->ParametricPosition < s - 0.5f) b->ParametricPosition += 1;
    }
    b->SelectorParametricPosition = s;
    CarouselPlace(*rect, path.GetPosition(b->ParametricPosition));
  }
}

// The last hair of the glide: the selected item ends exactly on the selector.
void NuboCarousel::Rest() {
  const float s = SelectorParametric();
  for (const Item& item : items) {
    if (item.rect == selectedTransform) {
      // The gap is applied to the items together, which keeps their spacing.
      if (const CarouselItemBehaviour* b = item.behaviour.Get()) Move(s - b->ParametricPosition);
    }
  }
  velocity = 0;
  pendingTransformToTransitionTo.Reset();
  state = CarouselState::Idle;
}

}  // namespace Nuboworks::Panels
