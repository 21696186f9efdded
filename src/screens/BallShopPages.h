#pragma once
// Keeps the shop's page tabs and its carousel of balls together: the tab of the page the carousel
// shows is on, and a tab opened by a tap brings its page into view. Each tab opens a page marker,
// an empty child panel of the shop, so the tab bar of the kit shows the choice as for any page.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace Nuboworks::Panels {
class NuboCarousel;
class NuboPanel;
}  // namespace Nuboworks::Panels

class BallShopPages : public engine::Component {
 public:
  // Scene data: the carousel, its pages in order, and one marker panel per page.
  engine::Ref<Nuboworks::Panels::NuboCarousel> carousel;
  std::vector<engine::Ref<engine::RectTransform>> pages;
  std::vector<engine::Ref<Nuboworks::Panels::NuboPanel>> markers;

  void OnCreate() override;

 private:
  void ShowPage(std::size_t index);
  void MarkPage();

  engine::ScopedConnection itemChange;
  std::vector<engine::ScopedConnection> markerOpen;
};
