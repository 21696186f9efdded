/*
 * Draws the SDK's ad cover, banner, cross-promotion tile and privacy dialogs, and keeps them in
 * step with the SDK's state. Install puts a canvas and the overlay component on a new object;
 * OnCreate builds the parts under two canvases, keeps Refs to those needed later, and subscribes
 * to the SDK. From there control runs in a circle: a button's handler calls the SDK and changes
 * nothing on screen itself, and Refresh reads the state back and shows, hides or relabels the
 * parts.
 */
#include "platform/sdk/SdkOverlay.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

constexpr Color kCoverColor{0.08f, 0.08f, 0.10f, 1.0f};
constexpr Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kDialogColor{0.97f, 0.97f, 0.97f, 1.0f};
constexpr Color kDarkText{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kLightText{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color kAccent{0.16f, 0.45f, 0.90f, 1.0f};
constexpr Color kSecondary{0.85f, 0.85f, 0.86f, 1.0f};
constexpr Color kPlaceholder{0.30f, 0.30f, 0.34f, 1.0f};
constexpr float kMargin = 40.0f;

// Reuses the RectTransform an object already has, so a part laid out by Filling can be stretched
// again by its builder: the second call changes the same rect.
RectTransform& Rect(SceneObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
  return object.AddComponent<RectTransform>();
}

// An object filling its parent, inset by the margins.
SceneObject& Filling(SceneObject& parent, std::string name, float inset = 0.0f) {
  SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  Rect(object).Stretch(glm::vec2(inset), glm::vec2(inset));
  return object;
}

// An object of a fixed size, its pivot at the anchor, moved by the offset.
SceneObject& Placed(SceneObject& parent, std::string name, const glm::vec2& anchor,
                    const glm::vec2& size, const glm::vec2& offset = glm::vec2(0.0f)) {
  SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  RectTransform& rect = Rect(object);
  rect.SetAnchors(anchor, anchor);
  // With pivot and anchor on the same point, the offset is the gap between matching corners:
  // anchor (1, 1) with offset (-40, -40) puts the top right corner 40 units in from the parent's.
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
  return object;
}

UiImage& Fill(SceneObject& object, const Color& color, bool takesTouches = true) {
  UiImage& image = object.AddComponent<UiImage>();
  image.SetColor(color);
  image.SetRaycastTarget(takesTouches);
  return image;
}

// Labels never take touches: the part they sit on decides.
TextLabel& Label(SceneObject& object, std::string text, float size, const Color& color,
                 Alignment alignment = Alignment::MiddleCenter, bool bold = false) {
  TextLabel& label = object.AddComponent<TextLabel>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetBold(bold);
  label.SetRaycastTarget(false);
  return label;
}

TextLabel& LabelIn(SceneObject& parent, std::string name, std::string text, float size,
                   const Color& color, Alignment alignment = Alignment::MiddleCenter,
                   bool bold = false) {
  // The text gets a child object of its own, so a builder can change the label's margins without
  // moving the parent.
  return Label(Filling(parent, std::move(name)), std::move(text), size, color, alignment, bold);
}

Button& MakeButton(SceneObject& object, const Color& color, std::string text, float size,
                   const Color& textColor) {
  // The image sits on the button's own object and takes the touches; the label above it takes
  // none, so a touch on the text still counts for the button.
  Fill(object, color);
  Button& button = object.AddComponent<Button>();
  LabelIn(object, "Label", std::move(text), size, textColor, Alignment::MiddleCenter, true);
  return button;
}

// A modal dialog: a dimmed backdrop that takes every touch, and the box in its middle, which is
// what this returns (the backdrop is its parent).
SceneObject& DialogBox(SceneObject& root, std::string name, const glm::vec2& size) {
  // The name goes to the backdrop, not to the box, and the backdrop is what must be shown or
  // hidden: switching the box alone would leave the dimming and its hold on touches.
  SceneObject& backdrop = Filling(root, std::move(name));
  Fill(backdrop, kBackdropColor);
  SceneObject& box = Placed(backdrop, "Box", glm::vec2(0.5f), size);
  Fill(box, kDialogColor);
  return box;
}

// Skips a part that is not there, and calls SetActive just on a real change, since Refresh comes
// through here every frame.
void Show(const Ref<SceneObject>& part, bool shown) {
  if (SceneObject* object = part.Get(); object && object->ActiveSelf() != shown)
    object->SetActive(shown);
}

}  // namespace

SdkOverlay* SdkOverlay::Install(Scene& scene) {
  // Checked before the SDK, so a second call returns the first overlay whether or not the SDK is
  // still there.
  if (SdkOverlay* existing = Of(scene)) {
    LogWarning("publisher sdk: its overlay is already on this scene; keeping the first");
    return existing;
  }
  if (!PublisherSdk::Of(scene)) {
    LogWarning("publisher sdk: not installed, so nothing of it is shown");
    return nullptr;
  }
  SceneObject& object = scene.CreateObject("Publisher SDK Overlay");
  object.SetPersistent(true);
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(kSortingOrder);
  // Half way between width and height, so that landscape windows keep it readable too.
  canvas.SetMatchWidthOrHeight(0.5f);
  // Added last, so the canvas is in place whenever OnCreate builds the parts under this object.
  return &object.AddComponent<SdkOverlay>();
}

SdkOverlay* SdkOverlay::Of(const Scene& scene) {
  for (SdkOverlay* overlay : scene.FindAll<SdkOverlay>(true)) {
    // An overlay about to be destroyed does not count, so Install can already make its successor.
    if (!overlay->PendingDestroy()) return overlay;
  }
  return nullptr;
}

// Looked up afresh on each use, so no pointer to the SDK is held that could outlive it. Callers
// must handle null.
PublisherSdk* SdkOverlay::Sdk() const {
  return PublisherSdk::Of(GetScene());
}

void SdkOverlay::OnCreate() {
  SceneObject& root = Object();
  // A separate root object, because one canvas has one sorting order and the tile has to sort
  // below the game while the rest sorts above it.
  SceneObject& tileRoot = GetScene().CreateObject("Publisher SDK Tile");
  tileRoot.SetPersistent(true);
  Canvas& tileCanvas = tileRoot.AddComponent<Canvas>();
  tileCanvas.SetSortingOrder(kCrossPromoSortingOrder);
  tileCanvas.SetMatchWidthOrHeight(0.5f);
  BuildCrossPromo(tileRoot);
  // Back to front: the ad covers everything the SDK shows besides.
  BuildBanner(root);
  BuildPrivacyPrompt(root);
  BuildPrivacySettings(root);
  BuildAdCover(root);
  // Subscribed after the parts are built. The handler uses this overlay, so its connection is a
  // member and lasts no longer than the overlay does.
  if (PublisherSdk* sdk = Sdk()) sdkChanged_ = sdk->Changed.Subscribe([this] { Refresh(); });
  // Sets the first state now instead of waiting for a change; with no SDK it hides every part.
  Refresh();
}

void SdkOverlay::BuildAdCover(SceneObject& root) {
  SceneObject& cover = Filling(root, "Ad Cover");
  Fill(cover, kCoverColor);
  // Round the middle, so that any screen shape shows all of it.
  const glm::vec2 middle(0.5f);
  // Title and countdown start empty and get their text from Refresh once an ad shows. Offsets are
  // from the middle: the title, 160 high at +220, spans 140 to 300, and the placeholder, 100 high
  // at +40, spans -10 to 90, so the lines stay apart.
  adTitle_ = &Label(Placed(cover, "Title", middle, {1000.0f, 160.0f}, {0.0f, 220.0f}), "", 96.0f,
                    kLightText, Alignment::MiddleCenter, true);
  Label(Placed(cover, "Placeholder", middle, {1000.0f, 100.0f}, {0.0f, 40.0f}),
        "This is where an ad would play", 52.0f, kLightText);
  adCountdown_ = &Label(Placed(cover, "Countdown", middle, {1000.0f, 100.0f}, {0.0f, -160.0f}), "",
                        56.0f, kLightText);

  SceneObject& close =
      Placed(cover, "Close", {1.0f, 1.0f}, glm::vec2(140.0f), {-kMargin, -kMargin});
  adClose_ = &MakeButton(close, kPlaceholder, "X", 72.0f, kLightText);
  // Works at any moment of the countdown; what an early close means is left to the SDK. The cover
  // goes at the next Refresh that finds no ad.
  clicks_.emplace_back(adClose_->OnClick.Subscribe([this] {
    if (PublisherSdk* sdk = Sdk()) sdk->CloseAd();
  }));
  adCover_ = cover;
}

void SdkOverlay::BuildBanner(SceneObject& root) {
  SceneObject& banner = root.GetScene().CreateObject("Banner", &root);
  RectTransform& rect = Rect(banner);
  // Anchored to both bottom corners, so the zero width below means the parent's full width, and
  // the pivot on the bottom edge makes the height grow upwards.
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  rect.SetPivot({0.5f, 0.0f});
  rect.SetSizeDelta({0.0f, kBannerHeight});
  Fill(banner, kPlaceholder);
  LabelIn(banner, "Label", "Banner ad", 48.0f, kLightText, Alignment::MiddleCenter, true);
  banner_ = banner;
}

void SdkOverlay::BuildCrossPromo(SceneObject& root) {
  // High on the right: over the scenery beside the course, above where the players bounce and
  // right of the hoops, whatever the number of lanes (they lie to the left of the user's).
  SceneObject& tile = Placed(root, "Cross Promo", {1.0f, 1.0f}, glm::vec2(kCrossPromoSize),
                             {-kMargin * 0.5f, -kCrossPromoTop});
  Fill(tile, kAccent).SetCornerRadius(28.0f);
  // Replaces the zero margins from LabelIn with 16 on each side, which leaves the text 168 of the
  // tile's 200 units.
  Rect(LabelIn(tile, "Label", "More games", 40.0f, kLightText, Alignment::MiddleCenter, true)
           .Object())
      .Stretch(glm::vec2(16.0f), glm::vec2(16.0f));
  crossPromo_ = tile;
}

void SdkOverlay::BuildPrivacyPrompt(SceneObject& root) {
  SceneObject& box = DialogBox(root, "Privacy Prompt", {920.0f, 720.0f});
  // Margins are left and bottom, then right and top. In a box 720 high, 560 below and 40 above
  // leave a title strip of 120. A change to the box's height needs these numbers changed too.
  Rect(LabelIn(box, "Title", "Your privacy", 64.0f, kDarkText, Alignment::UpperCenter, true)
           .Object())
      .Stretch({kMargin, 560.0f}, {kMargin, kMargin});
  Rect(LabelIn(box, "Text",
               "We and our partners use data from your device to show you personalised ads and "
               "to measure how the game is played. You can change this at any time in the "
               "privacy settings.",
               42.0f, kDarkText, Alignment::UpperLeft)
           .Object())
      .Stretch({60.0f, 200.0f}, {60.0f, 150.0f});

  // The two buttons are 380 wide and 40 in from their sides, which leaves 80 between them in the
  // 920 box.
  SceneObject& settings =
      Placed(box, "Settings", {0.0f, 0.0f}, {380.0f, 130.0f}, {kMargin, kMargin});
  privacyOpenSettings_ = &MakeButton(settings, kSecondary, "Settings", 46.0f, kDarkText);
  clicks_.emplace_back(privacyOpenSettings_->OnClick.Subscribe([this] {
    if (PublisherSdk* sdk = Sdk()) sdk->ShowGDPRSettings();
  }));
  SceneObject& accept = Placed(box, "Accept", {1.0f, 0.0f}, {380.0f, 130.0f}, {-kMargin, kMargin});
  privacyAccept_ = &MakeButton(accept, kAccent, "Accept", 46.0f, kLightText);
  clicks_.emplace_back(privacyAccept_->OnClick.Subscribe([this] {
    if (PublisherSdk* sdk = Sdk()) sdk->AcceptPrivacyPrompt();
  }));
  // The parent is the backdrop, so the whole dialog is switched as one.
  privacyPrompt_ = box.Parent();
}

void SdkOverlay::BuildPrivacySettings(SceneObject& root) {
  SceneObject& box = DialogBox(root, "Privacy Settings", {920.0f, 760.0f});
  Rect(LabelIn(box, "Title", "Privacy settings", 64.0f, kDarkText, Alignment::UpperCenter, true)
           .Object())
      .Stretch({kMargin, 600.0f}, {kMargin, kMargin});
  Rect(LabelIn(box, "Text",
               "Ads in this game may be personalised with data from your device. Nothing leaves "
               "this device in this build.",
               42.0f, kDarkText, Alignment::UpperLeft)
           .Object())
      .Stretch({60.0f, 340.0f}, {60.0f, 160.0f});
  // Left empty here; Refresh writes the text. In the 760 box its margins leave a strip from 200 to
  // 320, between the button's top at 170 and the main text's lower edge at 340.
  privacyStatus_ = &LabelIn(box, "Status", "", 42.0f, kDarkText, Alignment::UpperLeft, true);
  Rect(privacyStatus_->Object()).Stretch({60.0f, 200.0f}, {60.0f, 440.0f});

  SceneObject& close = Placed(box, "Close", {0.5f, 0.0f}, {380.0f, 130.0f}, {0.0f, kMargin});
  privacySettingsClose_ = &MakeButton(close, kAccent, "Close", 46.0f, kLightText);
  clicks_.emplace_back(privacySettingsClose_->OnClick.Subscribe([this] {
    if (PublisherSdk* sdk = Sdk()) sdk->ClosePrivacySettings();
  }));
  privacySettings_ = box.Parent();
}

// Runs on each SDK change and again every late update, so it must stay cheap and give the same
// result when repeated. It copies state one way, from the SDK to the screen.
void SdkOverlay::Refresh() {
  const PublisherSdk* sdk = Sdk();
  const std::optional<ShowingAd> ad = sdk ? sdk->CurrentAd() : std::nullopt;
  Show(adCover_, ad.has_value());
  Show(banner_, sdk && sdk->BannerShown());
  Show(crossPromo_, sdk && sdk->CrossPromoShown());
  Show(privacyPrompt_, sdk && sdk->PrivacyPromptOpen());
  Show(privacySettings_, sdk && sdk->PrivacySettingsOpen());

  if (ad) {
    const bool rewarded = ad->kind == AdKind::RewardedVideo;
    // Rounds up, so 4.2 seconds reads 5 and 0 appears only when the time is up. The small
    // subtraction keeps a rounding error such as 5.0000005 from reading 6.
    const int seconds = static_cast<int>(std::ceil(ad->secondsLeft - 1e-6));
    if (TextLabel* title = adTitle_.Get())
      title->SetText(rewarded ? "Rewarded video" : "Advertisement");
    if (TextLabel* countdown = adCountdown_.Get())
      countdown->SetText(fmt::format("{} {}", rewarded ? "Reward in" : "Closes in", seconds));
  }
  // Updated even while the settings are hidden, so the text is already right when they open.
  if (TextLabel* status = privacyStatus_.Get(); status && sdk) {
    status->SetText(sdk->PrivacyAccepted() ? "Personalised ads: accepted"
                                           : "Personalised ads: not accepted");
  }
}

void SdkOverlay::OnLateUpdate() {
  Refresh();
}

}  // namespace engine
