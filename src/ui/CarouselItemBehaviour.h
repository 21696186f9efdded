#pragma once
// One item of a carousel: where it is along the carousel's path, and its selection. Selecting or
// unselecting plays the item's "ItemSelected" or "ItemUnselected" state on its animator's
// "Carousel" layer, when it has one, from where the opposite state had got to, so that a
// half-finished unselect turns into a half-started select.

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace Nuboworks::Panels {

class CarouselItemBehaviour : public engine::Component {
 public:
  static constexpr std::string_view kLayer = "Carousel";
  static constexpr std::string_view kSelectedState = "ItemSelected";
  static constexpr std::string_view kUnselectedState = "ItemUnselected";
  static constexpr std::string_view kIsSelected = "IsSelected";

  engine::Event<> OnItemSelected;
  engine::Event<> OnItemUnselected;

  float ParametricPosition = 0;  // along the carousel's path
  float SelectorParametricPosition = 0;
  float Velocity = 0;  // for the item's own use; the carousel does not write it

  bool IsSelected() const { return selected; }
  void Select();
  void Unselect();

 private:
  // The animator's layer index for the carousel; -1 when there is none.
  int Layer() const;
  void Play(std::string_view from, std::string_view to, bool on);

  bool selected = false;
};

}  // namespace Nuboworks::Panels
