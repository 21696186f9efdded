/*
 * Links two selections in both directions: a carousel change opens the matching marker, and an
 * opened marker selects the matching page. Marker and page share one index. Each direction first
 * checks whether the other side already agrees, which ends the circle of events after one round.
 */
#include "screens/BallShopPages.h"

#include "platform/ui/RectTransform.h"
#include "ui/NuboCarousel.h"
#include "ui/NuboPanel.h"

void BallShopPages::OnCreate() {
  if (Nuboworks::Panels::NuboCarousel* view = carousel.Get())
    itemChange = view->OnCarouselItemChange.Subscribe([this] { MarkPage(); });
  for (std::size_t i = 0; i < markers.size(); ++i) {
    // The index is captured by value, so an unset marker doesn't shift the pages of those after
    // it.
    if (Nuboworks::Panels::NuboPanel* marker = markers[i].Get())
      markerOpen.push_back(marker->OnPanelOpen.Subscribe([this, i] { ShowPage(i); }));
  }
}

void BallShopPages::ShowPage(std::size_t index) {
  Nuboworks::Panels::NuboCarousel* view = carousel.Get();
  if (!view || index >= pages.size() || !pages[index]) return;
  if (view->SelectedIndex() != static_cast<int>(index)) view->SelectItem(*pages[index].Get());
}

void BallShopPages::MarkPage() {
  const Nuboworks::Panels::NuboCarousel* view = carousel.Get();
  const int shown = view ? view->SelectedIndex() : -1;
  // A negative index, also used when there is no carousel, leaves the markers as they are.
  if (shown < 0 || static_cast<std::size_t>(shown) >= markers.size()) return;
  Nuboworks::Panels::NuboPanel* marker = markers[static_cast<std::size_t>(shown)].Get();
  if (marker && !marker->IsOpenedOrOpening() && !marker->IsWaitingToOpen()) marker->Open();
}
