/*
 * Builds a carousel from a setup and a list of page builders. The view takes the presses and holds
 * the gesture capturer and the carousel; a content object stretched over it holds the pages, set
 * out in a row one view apart. Everything is put together while the view is inactive, then it is
 * switched on and, if its screen is already showing, opened at once.
 */
#include "content/CarouselPrefab.h"

#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "ui/NuboGestureCapturer.h"

namespace content {

using Nuboworks::Panels::NuboCarousel;

NuboCarousel& CarouselPrefab::Build(engine::SceneObject& parent, const CarouselSetup& setup,
                                    const std::vector<CarouselPage>& pages) {
  engine::Scene& scene = parent.GetScene();
  engine::SceneObject& object = scene.CreateObject("Carousel", &parent);
  // Held inactive so that the carousel does not come alive before its settings, content and pages
  // are in place.
  object.SetActive(false);
  auto& view = object.AddComponent<engine::RectTransform>();
  view.SetAnchors(setup.anchor, setup.anchor);
  view.SetAnchoredPosition(setup.position);
  view.SetSizeDelta(setup.size);
  // Takes the presses between and around the pages too.
  auto& backdrop = object.AddComponent<engine::UiImage>();
  // Fully clear, so nothing is seen of it; it is there as a target for touches.
  backdrop.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
  backdrop.SetRaycastTarget(true);

  auto& capturer = object.AddComponent<Nuboworks::Panels::NuboGestureCapturer>();
  auto& carousel = object.AddComponent<NuboCarousel>();
  carousel.SetPanelType(Nuboworks::Panels::PanelType::Independent);
  carousel.PanelProperties().WithParent = true;
  carousel.ControlType = setup.control;
  carousel.CarouselType = setup.type;
  carousel.IsInfinite = setup.infinite;
  // The captured direction has to agree with the one the pages are laid out in; whatever is not
  // vertical counts as horizontal, here and below.
  capturer.CaptureType = setup.control == Nuboworks::Panels::ControlType::Vertical
                             ? Nuboworks::Panels::GestureType::Vertical
                             : Nuboworks::Panels::GestureType::Horizontal;

  engine::SceneObject& contentObject = scene.CreateObject("Content", &object);
  auto& content = contentObject.AddComponent<engine::RectTransform>();
  content.Stretch();
  carousel.SetContent(content);

  const bool vertical = setup.control == Nuboworks::Panels::ControlType::Vertical;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    engine::SceneObject& page = scene.CreateObject("Page " + std::to_string(i + 1), &contentObject);
    auto& rect = page.AddComponent<engine::RectTransform>();
    // Offsets count from the middle of the content, so the first page fills the view. At the
    // default width of 1080 the third lies at x = 2160; a vertical carousel stacks upwards
    // instead.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(setup.size);
    const float step = static_cast<float>(i);
    rect.SetAnchoredPosition(vertical ? glm::vec2(0.0f, step * setup.size.y)
                                      : glm::vec2(step * setup.size.x, 0.0f));
    auto& background = page.AddComponent<engine::UiImage>();
    background.SetColor(setup.pageColor);
    background.SetRaycastTarget(true);
    // An empty builder leaves a blank page that still takes its place in the row; calling it would
    // throw.
    if (pages[i]) pages[i](page);
  }
  // Has to come before the check below: while the object itself is inactive, ActiveInHierarchy is
  // false and the carousel would not be opened here.
  object.SetActive(true);
  // A screen opens its carousel with it; one that is already open, or no screen at all, now. One
  // built into a screen still being set up (inactive) registers later and opens with it.
  const Nuboworks::Panels::NuboPanel* screen = carousel.GetParentPanel();
  if (object.ActiveInHierarchy() &&
      (!screen || screen->IsOpenedOrOpening() || screen->IsWaitingToOpen()))
    carousel.Open();
  return carousel;
}

}  // namespace content
