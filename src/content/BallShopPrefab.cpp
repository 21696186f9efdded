/*
 * Builds the ball shop's interface on a canvas: the shop screen with its preview corner, camera
 * and paged carousel, the reward panel tied to the win screen, and the start screen's button that
 * opens the shop. The page count is fixed at build time from the balls BallUtility lists, so that
 * list has to be ready first. Ball buttons are not made here; the shop panel gets a template for
 * them and the rows to hold them. Both panels also receive references to the images, bars and
 * labels they work with, and callbacks that outlive the build reach a panel through a checked Ref.
 */
#include "content/BallShopPrefab.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/CarouselPrefab.h"
#include "content/ScreensPalette.h"
#include "content/UiPieces.h"
#include "gameplay/BallUtility.h"
#include "platform/camera/CameraView.h"
#include "platform/render/Color.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/BallButton.h"
#include "screens/BallRewardPanel.h"
#include "screens/BallShopButton.h"
#include "screens/BallShopPages.h"
#include "screens/BallShopPanel.h"
#include "screens/StartPanel.h"
#include "screens/WinPanel.h"
#include "ui/LocalizationTextSetterBehaviour.h"
#include "ui/NuboButton.h"
#include "ui/NuboCarousel.h"
#include "ui/NuboTabBar.h"
#include "ui/NuboTabButton.h"
#include "ui/PanelManager.h"

namespace content {
namespace {
// Its own names: the screens' helpers share a unity batch with these.
namespace shop {

using engine::Color;
using engine::SceneObject;

using palette::kBlue;
using palette::kCard;
using palette::kGreen;
using palette::kInk;
using palette::kOrange;
using palette::kPurple;
using palette::kTrack;
const Color kTile = Color::FromBytes(236, 239, 246);
const Color kShade = Color::FromBytes(70, 74, 92, 110);
const Color kLock = Color::FromBytes(38, 42, 58, 200);
// Bottoms of the cards, clear of the banner along the bottom of the screen (150 high).
constexpr float kShopCardY = 170.0f + 570.0f;
// From the top: under the level bar, above the finish the win screen leaves in sight.
constexpr float kRewardCardY = -(260.0f + 160.0f);

// Makes a centred bold label. With a key, a localization component is added for its text; without
// one the text is left to the caller or the panel.
engine::TextLabel& Label(SceneObject& parent, const std::string& name, const glm::vec2& anchor,
                         const glm::vec2& position, const glm::vec2& size, float fontSize,
                         const Color& color, const std::string& key = {}) {
  SceneObject& object = UiPieces::Node(parent, name, anchor, position, size);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetBold(true);
  label.SetAlignment(engine::Alignment::MiddleCenter);
  // Labels lie on top of button faces and must not catch the presses meant for the face below.
  label.SetRaycastTarget(false);
  if (!key.empty()) object.AddComponent<LocalizationTextSetterBehaviour>().SetTextField(key);
  return label;
}

// Makes a coloured button with an outlined white label, on a node of the given name.
engine::Button& Press(SceneObject& parent, const std::string& name, const glm::vec2& anchor,
                      const glm::vec2& position, const glm::vec2& size, const Color& color,
                      const std::string& key, std::function<void()> onClick, float fontSize) {
  SceneObject& object = UiPieces::Node(parent, name, anchor, position, size);
  UiPieces::ButtonFace(UiPieces::Image(object, color, true), size.y);
  auto& button = object.AddComponent<Nuboworks::Panels::NuboButton>();
  // An empty function is left unbound; the shop's video button is made that way and handed to its
  // panel.
  if (onClick) button.OnClick.Bind(std::move(onClick));
  // The child's name is relied on: the video buttons of the shop and the reward panel find their
  // text again with FindChild("Label"), so a new name here must be changed there too.
  engine::TextLabel& text =
      Label(object, "Label", {0.5f, 0.5f}, {0, 0}, size, fontSize, Color::White(), key);
  text.SetOutlineColor(kInk);
  text.SetOutlineWidth(3.0f);
  return button;
}

// Makes a progress bar hung from the top centre of its parent, so a negative y moves it down. The
// slider sizes the fill inside the track.
engine::Slider& Bar(SceneObject& parent, const glm::vec2& position, const glm::vec2& size) {
  SceneObject& track = UiPieces::Node(parent, "Progress", {0.5f, 1.0f}, position, size);
  // A corner radius of half the height gives the bar fully round ends; the fill uses the same
  // radius to match.
  UiPieces::Rounded(UiPieces::Image(track, kTrack), size.y * 0.5f);
  SceneObject& fill = parent.GetScene().CreateObject("Fill", &track);
  fill.AddComponent<engine::RectTransform>().Stretch();
  UiPieces::Rounded(UiPieces::Image(fill, kOrange), size.y * 0.5f);
  auto& slider = track.AddComponent<engine::Slider>();
  slider.SetFillRect(fill.GetComponent<engine::RectTransform>());
  // The bar shows progress and is not for dragging.
  slider.SetInteractable(false);
  return slider;
}

// A ball's picture filling upwards over its darkened copy.
engine::UiImage& Picture(SceneObject& parent, const std::string& name, const glm::vec2& position,
                         float size, const Color& tint) {
  engine::UiImage& image =
      UiPieces::Image(UiPieces::Node(parent, name, {0.5f, 0.5f}, position, {size, size}), tint);
  image.SetType(engine::UiImage::Type::Filled);
  image.SetFillMethod(engine::UiImage::FillMethod::Vertical);
  // With the vertical method, origin 0 starts the fill at the bottom: an amount of 0.25 shows the
  // lowest quarter of the picture.
  image.SetFillOrigin(0);
  return image;
}

// Creates a full-canvas panel of type T and lets build fill it. The function is called before this
// returns and is not kept, so callers may capture their locals by reference.
template <class T>
T& ShopPanel(SceneObject& canvas, const std::string& name, Nuboworks::Panels::PanelType type,
             const std::function<void(T&, SceneObject&)>& build) {
  SceneObject& object = canvas.GetScene().CreateObject(name, &canvas);
  // Inactive while the panel is added and filled, and switched on only at the end, so that the
  // panel does not come alive with its fields still unset.
  object.SetActive(false);
  object.AddComponent<engine::RectTransform>().Stretch();
  T& panel = object.AddComponent<T>();
  panel.SetPanelType(type);
  build(panel, object);
  object.SetActive(true);
  return panel;
}

// One ball's button in the shop. Children are drawn in the order they are created, so the order
// below decides what covers what.
engine::Template BallButtonTemplate() {
  return engine::Template("Ball Button", [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({300, 360});
    // Drawn first, a little larger: the frame round a selected ball.
    SceneObject& selected = UiPieces::Node(root, "Selected", {0.5f, 0.5f}, {0, 0}, {300, 360});
    UiPieces::Rounded(UiPieces::Image(selected, kGreen), 40.0f);
    // At 276 by 336 inside a frame of 300 by 360, the tile leaves a green edge 12 wide on each
    // side when the ball is selected.
    SceneObject& tile = UiPieces::Node(root, "Tile", {0.5f, 0.5f}, {0, 0}, {276, 336});
    UiPieces::Rounded(UiPieces::Image(tile, kTile, true), 30.0f);
    auto& ball = root.AddComponent<BallButton>();
    ball.skinShadowImage = Picture(tile, "Shadow", {0, 20}, 220, kShade);
    engine::UiImage& skin = Picture(tile, "Skin", {0, 20}, 220, Color::White());
    // Starts empty, so that only the darkened copy shows until the button's progress is set.
    skin.SetFillAmount(0.0f);
    ball.skinImage = skin;
    // Created after the two pictures, so that the cover and its padlock lie over them.
    SceneObject& locked = UiPieces::Node(tile, "Locked", {0.5f, 0.5f}, {0, 0}, {276, 336});
    UiPieces::Rounded(UiPieces::Image(locked, kLock), 30.0f);
    UiPieces::Image(UiPieces::Node(locked, "Padlock", {0.5f, 0.5f}, {0, 40}, {90, 80}),
                    Color::FromBytes(200, 204, 214));
    ball.levelText =
        Label(locked, "Level", {0.5f, 0.0f}, {0, 60}, {260, 80}, 54.0f, Color::White());
    // Created after the locked cover, so the badge stays readable on top of it.
    SceneObject& badge = UiPieces::Node(tile, "In Progress", {0.5f, 0.0f}, {0, 34}, {200, 56});
    UiPieces::Rounded(UiPieces::Image(badge, kPurple), 28.0f);
    ball.smallLevelText =
        Label(badge, "Level", {0.5f, 0.5f}, {0, 0}, {200, 56}, 40.0f, Color::White());
    ball.selected = selected;
    ball.locked = locked;
    ball.inProgressLock = badge;
    // Only the frame is switched off here; the locked cover and the badge go to BallButton as they
    // are.
    selected.SetActive(false);
    root.AddComponent<Nuboworks::Panels::NuboButton>();
  });
}

// A tab per page of balls under the carousel, each opening an empty marker page of the shop.
void BuildPageTabs(SceneObject& shop, SceneObject& card, Nuboworks::Panels::NuboCarousel& carousel,
                   const std::vector<engine::Ref<engine::RectTransform>>& pages) {
  using Nuboworks::Panels::PanelType;
  // Gets the carousel, the page rects and the markers, with page i and marker i standing for the
  // same page.
  auto& pager = card.AddComponent<BallShopPages>();
  pager.carousel = carousel;
  pager.pages = pages;
  SceneObject& barObject = UiPieces::Node(card, "Page Tabs", {0.5f, 1.0f}, {0, -610}, {900, 70});
  auto& bar = barObject.AddComponent<Nuboworks::Panels::NuboTabBar>();
  bar.SetPanelType(PanelType::Independent);
  bar.PanelProperties().WithParent = true;
  const float step = 90.0f;
  // Centres the row of tabs: three pages give -0.5 * 90 * 2 = -90, so the tabs stand at -90, 0 and
  // 90, and a single page gives 0. The list must not be empty, as size() - 1 would wrap round;
  // BuildShop asks for at least one page.
  const float first = -0.5f * step * static_cast<float>(pages.size() - 1);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SceneObject& markerObject =
        shop.GetScene().CreateObject("Page " + std::to_string(i + 1), &shop);
    markerObject.AddComponent<engine::RectTransform>().Stretch();
    auto& marker = markerObject.AddComponent<Nuboworks::Panels::NuboPanel>();
    marker.SetPanelType(PanelType::Dependent);
    // True for the first page alone, so that one marker and not all of them comes up together with
    // the shop.
    marker.PanelProperties().WithParent = i == 0;
    // Added in page order, which keeps the markers in step with the pages.
    pager.markers.emplace_back(marker);

    SceneObject& tabObject = UiPieces::Node(barObject, "Tab " + std::to_string(i + 1), {0.5f, 0.5f},
                                            {first + step * static_cast<float>(i), 0.0f}, {70, 70});
    // A radius of 35 on a 70 by 70 tab makes it a circle. The starting colour equals OffColor
    // below, so a tab not yet chosen looks right from the start.
    engine::UiImage& look = UiPieces::Rounded(UiPieces::Image(tabObject, kTrack, true), 35.0f);
    engine::TextLabel& number =
        Label(tabObject, "Label", {0.5f, 0.5f}, {0, 0}, {70, 70}, 40.0f, kInk);
    number.SetText(std::to_string(i + 1));
    auto& tab = tabObject.AddComponent<Nuboworks::Panels::NuboTabButton>();
    tab.Panel = marker;
    tab.SwapColors = true;
    tab.OnColor = kBlue;
    tab.OffColor = kTrack;
    tab.PressedColor = kPurple;
    tab.TargetGraphic = look;
  }
}

void BuildShop(SceneObject& canvas) {
  using Nuboworks::Panels::PanelType;
  engine::Scene& scene = canvas.GetScene();
  // The corner of the world the preview camera looks at: the selected ball high on the screen,
  // above the shop's card.
  SceneObject& corner = scene.CreateObject("Ball Preview");
  corner.GetTransform().SetPosition({0.0f, BallShopPrefab::kPreviewHeight, 0.0f});
  SceneObject& spawn = scene.CreateObject("Ball Spawn", &corner);
  SceneObject& cameraObject = scene.CreateObject("Ball Shop Camera", &corner);
  // Local to the corner: half a unit below it and 1.6 back. The target of LookAt is also half a
  // unit below, so the camera looks level and a ball at the corner appears above the middle of the
  // view.
  cameraObject.GetTransform().SetLocalPosition({0.0f, -0.5f, -1.6f});
  cameraObject.GetTransform().LookAt(corner.GetTransform().Position() + glm::vec3(0, -0.5f, 0));
  // Inactive before the view exists, so that it never takes the camera before the shop opens.
  cameraObject.SetActive(false);
  cameraObject.AddComponent<engine::CameraView>().SetPriority(BallShopPrefab::kPreviewPriority);

  // Without a BallUtility the count is 0, and the shop is still built with one empty page.
  const BallUtility* balls = BallUtility::Instance();
  const int count = balls ? static_cast<int>(balls->BallInfos().size()) : 0;
  // Integer division rounded up. At 3 balls a page, say, 7 balls give (7 + 2) / 3 = 3 pages; no
  // balls give 0, which max raises to 1.
  const int pageCount =
      std::max(1, (count + BallShopPrefab::kBallsPerPage - 1) / BallShopPrefab::kBallsPerPage);

  ShopPanel<BallShopPanel>(
      canvas, "Ball Shop Screen", PanelType::Dependent,
      [&](BallShopPanel& panel, SceneObject& object) {
        panel.ballButtonTemplate = BallButtonTemplate();
        // The same number that set the page count above; if the two differed, the balls and the
        // rows made for them would not match.
        panel.ballsPerPage = BallShopPrefab::kBallsPerPage;
        panel.virtualCamera = cameraObject;
        panel.ballSpawnRoot = spawn;
        SceneObject& card =
            UiPieces::Node(object, "Card", {0.5f, 0.0f}, {0, kShopCardY}, {1040, 1140});
        UiPieces::CardFace(UiPieces::Image(card, kCard, true));
        Label(card, "Title", {0.5f, 1.0f}, {0, -80}, {900, 120}, 90.0f, kBlue, "Shop.Title");

        CarouselSetup setup;
        setup.anchor = {0.5f, 1.0f};
        setup.position = {0, -370};
        setup.size = {1000, 400};
        std::vector<engine::Ref<engine::RectTransform>> pageRects;
        // Every page uses a copy of the same function. Each call adds one entry to pageRects and
        // one to panel.pages, so an index means the same page in both lists.
        std::vector<CarouselPage> pages(
            static_cast<std::size_t>(pageCount), [&panel, &pageRects](SceneObject& page) {
              pageRects.emplace_back(page.GetComponent<engine::RectTransform>());
              SceneObject& row = UiPieces::Node(page, "Balls", {0.5f, 0.5f}, {0, 0}, {960, 380});
              auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
              // Three buttons 300 wide with two gaps of 20 take 940 of the row's 960.
              layout.SetSpacing(20.0f);
              layout.SetChildAlignment(engine::Alignment::MiddleCenter);
              // Without forced expansion, the buttons of a page that is not full stay together in
              // the middle instead of being spread over the row.
              layout.SetChildForceExpandWidth(false);
              layout.SetChildForceExpandHeight(false);
              panel.pages.emplace_back(row.GetComponent<engine::RectTransform>());
            });
        setup.pageColor = kCard;
        Nuboworks::Panels::NuboCarousel& carousel = CarouselPrefab::Build(card, setup, pages);
        // Must come after the carousel is built, since its page functions fill pageRects.
        BuildPageTabs(object, card, carousel, pageRects);
        panel.layoutParent = card.GetComponent<engine::RectTransform>();

        panel.progressSlider = Bar(card, {-90, -710}, {700, 50});
        panel.progressText =
            Label(card, "Percent", {0.5f, 1.0f}, {350, -710}, {200, 80}, 60.0f, kInk);
        // No key and no click handler: the text is written just below, and the panel gets the
        // button itself.
        panel.rvButton = Press(card, BallShopPrefab::kShopVideo, {0.5f, 0.0f}, {0, 300}, {640, 140},
                               kPurple, {}, nullptr, 70.0f);
        if (engine::Button* video = panel.rvButton.Get()) {
          // A bonusRVPercent of 20, for example, reads "+20%".
          video->Object().FindChild("Label")->GetComponent<engine::TextLabel>()->SetText(
              fmt::format("+{0}%", panel.bonusRVPercent));
        }
        // The click handler outlives this function, so it holds a Ref and does nothing once the
        // panel is gone.
        engine::Ref<BallShopPanel> shop(panel);
        Press(
            card, BallShopPrefab::kShopClose, {0.5f, 0.0f}, {0, 120}, {520, 130}, kOrange,
            "Settings.Close",
            [shop] {
              if (BallShopPanel* p = shop.Get()) p->OnCloseClick();
            },
            64.0f);
      });
}

void BuildReward(SceneObject& canvas) {
  using Nuboworks::Panels::PanelType;
  auto& reward = ShopPanel<BallRewardPanel>(
      canvas, "Ball Reward", PanelType::Independent,
      [](BallRewardPanel& panel, SceneObject& object) {
        // High on the screen: the win screen's card is low and the finish between the two.
        SceneObject& card =
            UiPieces::Node(object, "Card", {0.5f, 1.0f}, {0, kRewardCardY}, {880, 320});
        UiPieces::CardFace(UiPieces::Image(card, kCard, true));
        SceneObject& picture = UiPieces::Node(card, "Ball", {0.0f, 0.5f}, {150, 20}, {220, 220});
        panel.skinShadowImage = Picture(picture, "Shadow", {0, 0}, 200, kShade);
        // The shadow shows the whole ball from the start; the two pictures over it are left for
        // the panel to fill.
        panel.skinShadowImage.Get()->SetFillAmount(1.0f);
        // The preview of the bonus lies over the shadow, under the part already earned.
        panel.rvSkinImage = Picture(picture, "Bonus", {0, 0}, 200, Color{1, 1, 1, 0.45f});
        panel.skinImage = Picture(picture, "Skin", {0, 0}, 200, Color::White());
        // This caption and the "New Ball" one share the same place, so the panel is given both and
        // should show one at a time.
        SceneObject& growing =
            UiPieces::Node(card, "In Progress", {0.5f, 1.0f}, {130, -50}, {600, 80});
        Label(growing, "Text", {0.5f, 0.5f}, {0, 0}, {600, 80}, 48.0f, kInk, "Reward.NextBall");
        SceneObject& unlocked =
            UiPieces::Node(card, "New Ball", {0.5f, 1.0f}, {130, -50}, {600, 80});
        Label(unlocked, "Text", {0.5f, 0.5f}, {0, 0}, {600, 80}, 40.0f, kGreen, "Reward.NewBall");
        panel.inProgress = growing;
        panel.newBallUnlocked = unlocked;
        panel.progressSlider = Bar(card, {30, -130}, {420, 40});
        panel.progressText =
            Label(card, "Percent", {0.5f, 1.0f}, {330, -130}, {160, 70}, 50.0f, kInk);
        engine::Ref<BallRewardPanel> self(panel);
        engine::Button& video = Press(
            card, BallShopPrefab::kRewardVideo, {0.5f, 0.0f}, {120, 70}, {460, 110}, kPurple, {},
            [self] {
              if (BallRewardPanel* p = self.Get()) p->OnRVClick();
            },
            64.0f);
        panel.rvButton = video;
        // The button has no localization key, so its text is handed to the panel to write.
        panel.rvText = *video.Object().FindChild("Label")->GetComponent<engine::TextLabel>();
      });
  // Opens and closes with the win screen.
  auto* win = Nuboworks::Panels::PanelManager::GetPanel<WinPanel>();
  // Without a win screen the reward panel still exists, but nothing here opens it.
  if (!win) return;
  engine::Ref<BallRewardPanel> panel(reward);
  // These subscriptions are never taken back, so they hold a Ref in case the reward panel goes
  // before the win screen.
  win->OnPanelOpen.SubscribeForever([panel] {
    if (BallRewardPanel* p = panel.Get()) p->Open();
  });
  win->OnPanelClose.SubscribeForever([panel] {
    // The reward may have closed before the win screen does, so a panel already closed or closing
    // is left alone.
    if (BallRewardPanel* p = panel.Get(); p && !p->IsClosedOrClosing()) p->Close();
  });
}

void BuildShopButton(SceneObject& canvas) {
  // Found by object name among the canvas's children; a canvas without "Start" gets no shop
  // button.
  SceneObject* start = canvas.FindChild("Start");
  if (!start) return;
  // The handler captures nothing: the shop panel is looked up by type at the moment of the click.
  engine::Button& button = Press(
      *start, BallShopPrefab::kShopButton, {1.0f, 1.0f}, {-200, -300}, {340, 110}, kGreen,
      "Shop.Title", [] { Nuboworks::Panels::PanelManager::Open<BallShopPanel>(); }, 56.0f);
  button.Object().AddComponent<BallShopButton>();
}

}  // namespace shop
}  // namespace

// Call this after the win panel and the "Start" object have been created: both are looked up once,
// during this call, and one added later is not connected.
void BallShopPrefab::Build(engine::SceneObject& canvas) {
  shop::BuildShop(canvas);
  shop::BuildReward(canvas);
  shop::BuildShopButton(canvas);
}

}  // namespace content
