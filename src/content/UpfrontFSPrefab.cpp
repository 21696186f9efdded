#include "content/UpfrontFSPrefab.h"

#include <memory>
#include <string>

#include "content/ScreensPalette.h"
#include "content/ScreensPrefab.h"
#include "content/UiPieces.h"
#include "platform/render/Color.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/UpfrontFSPanel.h"
#include "ui/LocalizationTextSetterBehaviour.h"
#include "ui/PanelType.h"

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;

const Color kOfferVeil = Color::FromBytes(255, 255, 255, 235);

// A rectangle placed by its anchor (a fraction of the parent) and size.
SceneObject& OfferNode(SceneObject& parent, const std::string& name, const glm::vec2& anchor,
                       const glm::vec2& size) {
  return UiPieces::Node(parent, name, anchor, {0.0f, 0.0f}, size);
}

// A label; with a key its text comes from the tables and follows the language.
engine::TextLabel& OfferText(SceneObject& parent, const std::string& name, const glm::vec2& anchor,
                             const glm::vec2& size, float fontSize, const Color& color,
                             const std::string& key = {}) {
  SceneObject& object = OfferNode(parent, name, anchor, size);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetBold(true);
  label.SetAlignment(engine::Alignment::MiddleCenter);
  label.SetRaycastTarget(false);
  if (!key.empty()) object.AddComponent<LocalizationTextSetterBehaviour>().SetTextField(key);
  return label;
}

engine::Button& OfferChoice(SceneObject& parent, const char* name, const glm::vec2& anchor,
                            const glm::vec2& size, const char* key, float fontSize,
                            const std::shared_ptr<engine::Ref<UpfrontFSPanel>>& panel,
                            void (UpfrontFSPanel::*handler)()) {
  engine::Button& button = ScreensPrefab::OfferButton(parent, name, anchor, size, key);
  if (SceneObject* label = button.Object().FindChild("Label"))
    label->GetComponent<engine::TextLabel>()->SetFontSize(fontSize);
  button.OnClick.Bind([panel, handler] {
    if (UpfrontFSPanel* p = panel->Get()) (p->*handler)();
  });
  return button;
}

// A small gold clock face; the panel places and flies it.
engine::Template TimeIcon() {
  return engine::Template(UpfrontFSPrefab::kTimeIcon, [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({72, 72});
    UiPieces::Image(root, palette::kGold, false);
    UiPieces::Image(OfferNode(root, "Hand", {0.5f, 0.6f}, {10, 30}), palette::kInk, false);
    UiPieces::Image(OfferNode(root, "Hand Short", {0.6f, 0.5f}, {24, 10}), palette::kInk, false);
  });
}

}  // namespace

UpfrontFSPanel& UpfrontFSPrefab::Add(SceneObject& startScreen) {
  engine::Scene& scene = startScreen.GetScene();
  // The views are made first, on an active object, so that every label takes its text from the
  // tables whichever view the panel shows; the panel comes after, with its scene data set.
  SceneObject& object = scene.CreateObject("Ad-Free Offer", &startScreen);
  object.AddComponent<engine::RectTransform>().Stretch();

  // High on the screen, under the level bar: the middle, where a touch starts the level, stays
  // free. The card takes the touches that miss its buttons.
  SceneObject& card = OfferNode(object, "Card", {0.5f, 0.72f}, {960, 500});
  UiPieces::CardFace(UiPieces::Image(card, palette::kCard, true));
  OfferText(card, "Title", {0.5f, 0.91f}, {760, 70}, 52.0f, palette::kInk, "NoAds.Title");
  engine::TextLabel& timer = OfferText(card, "Time Remaining", {0.5f, 0.76f}, {420, 80}, 70.0f,
                                       Color::FromBytes(66, 133, 244));

  // The buttons reach the panel through this handle, set once the panel exists.
  auto panelRef = std::make_shared<engine::Ref<UpfrontFSPanel>>();
  SceneObject& buttons = OfferNode(card, "Offers", {0.5f, 0.3f}, {960, 200});
  OfferChoice(buttons, kWatchAdsS, {0.18f, 0.5f}, {290, 160}, "NoAds.RewardSmall", 44.0f, panelRef,
              &UpfrontFSPanel::WatchAdsS);
  OfferChoice(buttons, kWatchAdsM, {0.5f, 0.5f}, {290, 160}, "NoAds.RewardMedium", 44.0f, panelRef,
              &UpfrontFSPanel::WatchAdsM);
  OfferChoice(buttons, kWatchAdsL, {0.82f, 0.5f}, {290, 160}, "NoAds.RewardLarge", 44.0f, panelRef,
              &UpfrontFSPanel::WatchAdsL);

  SceneObject& counter = OfferNode(card, "Ads Watched View", {0.5f, 0.33f}, {960, 330});
  engine::TextLabel& reward =
      OfferText(counter, "Reward", {0.5f, 0.88f}, {900, 64}, 52.0f, palette::kInk);
  SceneObject& count = OfferNode(counter, "Counter", {0.5f, 0.64f}, {900, 76});
  engine::TextLabel& watched =
      OfferText(count, "Ads Watched", {0.5f, 0.5f}, {900, 76}, 60.0f, palette::kInk);
  OfferChoice(counter, kNextAd, {0.5f, 0.25f}, {560, 120}, "NoAds.NextAd", 56.0f, panelRef,
              &UpfrontFSPanel::OnNextAdClicked);

  // Over the counter view, and over its next-ad button, while no ad is ready.
  SceneObject& loading = OfferNode(card, "Loading", {0.5f, 0.33f}, {960, 330});
  UiPieces::Image(loading, kOfferVeil, true);
  OfferText(loading, "Label", {0.5f, 0.5f}, {800, 90}, 64.0f, palette::kInk, "Generic.Loading");

  object.SetActive(false);
  auto& panel = object.AddComponent<UpfrontFSPanel>();
  *panelRef = panel;
  panel.SetPanelType(Nuboworks::Panels::PanelType::Independent);
  // Opens and closes with the waiting screen (which opened before this panel was there).
  panel.PanelProperties().WithParent = true;
  panel.PanelProperties().OpenOnStart = true;
  panel.timeRemaining = timer;
  panel.adsWatched = watched;
  panel.buttonsRoot = buttons;
  panel.adsWatchedRoot = counter;
  panel.loadingScreen = loading;
  panel.timeIconTemplate = TimeIcon();
  panel.rewardText = reward;
  object.SetActive(true);
  return panel;
}

}  // namespace content
