/*
 * Finds the item's animator layer and plays selection changes on it. Select and Unselect record
 * the new state first, then play, then raise their event, so listeners already see the new
 * selection.
 */
#include "ui/CarouselItemBehaviour.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace Nuboworks::Panels {

int CarouselItemBehaviour::Layer() const {
  const engine::Animator* animator = GetComponent<engine::Animator>();
  if (!animator || !animator->Controller()) return -1;
  const auto& layers = animator->Controller()->layers;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == kLayer) return static_cast<int>(i);
  }
  return -1;
}

void CarouselItemBehaviour::Play(std::string_view from, std::string_view to, bool on) {
  engine::Animator* animator = GetComponent<engine::Animator>();
  const int layer = Layer();
  if (!animator || layer < 0) return;
  const engine::AnimatorStateInfo info = animator->CurrentStateInfo(layer);
  // How far the opposite state had got: all the way when the item was not in it.
  const float x = info.IsName(from) ? std::min(1.0f, info.normalizedTime) : (on ? 1.0f : 0.0f);
  animator->SetBool(kIsSelected, on);
  // Starts at the mirrored point: an unselect that had got to 0.3 turns into a select from 0.7.
  // When the item was not in the opposite state, a select starts at 0 and an unselect at 1, the
  // end of its state.
  animator->Play(to, layer, 1.0f - x);
}

void CarouselItemBehaviour::Select() {
  selected = true;
  Play(kUnselectedState, kSelectedState, true);
  OnItemSelected.Raise();
}

void CarouselItemBehaviour::Unselect() {
  selected = false;
  Play(kSelectedState, kUnselectedState, false);
  OnItemUnselected.Raise();
}

}  // namespace Nuboworks::Panels
