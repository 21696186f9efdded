#pragma once
// A paging carousel for the screens: a view of the given size whose pages, one per builder and
// each the size of the view, lie side by side (bottom to top for a vertical one); the player
// swipes or flicks one page at a time (unless told to scroll freely), and the carousel opens with
// the screen it sits on. Every page takes the touches on its empty parts, so a swipe can start
// anywhere on it, buttons included. Nothing outside the view is hidden: give it a view as wide as
// its screen, or cover the neighbours.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "ui/NuboCarousel.h"

namespace engine {
class SceneObject;
}

namespace content {

struct CarouselSetup {
  glm::vec2 anchor{0.5f};  // both anchors, a fraction of the parent
  glm::vec2 position{0.0f};
  glm::vec2 size{1080.0f, 1000.0f};  // the view, and so every page
  Nuboworks::Panels::ControlType control = Nuboworks::Panels::ControlType::Horizontal;
  // One page a swipe, or gliding on after a hard fling and settling on the nearest page.
  Nuboworks::Panels::CarouselType type = Nuboworks::Panels::CarouselType::OneByOne;
  bool infinite = false;
  engine::Color pageColor{0.0f, 0.0f, 0.0f, 0.0f};  // behind each page's own parts
};

// Fills one page (a stretched object under the carousel's content).
using CarouselPage = std::function<void(engine::SceneObject& page)>;

class CarouselPrefab {
 public:
  CarouselPrefab() = delete;

  // The carousel, on a new object under the parent; its pages in the given order.
  static Nuboworks::Panels::NuboCarousel& Build(engine::SceneObject& parent,
                                                const CarouselSetup& setup,
                                                const std::vector<CarouselPage>& pages);
};

}  // namespace content
