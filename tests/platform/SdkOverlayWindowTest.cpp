// Runs under a virtual X server: the GL back end draws the SDK's overlay over the game's canvas.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "GlWindowFixture.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/TempDir.h"

namespace {

using engine::Color;

constexpr Color kGame{0.9f, 0.1f, 0.1f, 1.0f};

class SdkOverlayWindowTest : public testing_support::GlWindowFixture {
 protected:
  void SetUp() override {
    GlWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    OpenScene();
    if (HasFatalFailure()) return;
    engine::PublisherSdkConfig sdkConfig;
    sdkConfig.dataDir = data_.Path();
    sdkConfig.interstitialLoadSeconds = 0;
    engine::PublisherSdk::Install(*scene_, sdkConfig);
    engine::SdkOverlay::Install(*scene_);
    // Made after the overlay: only the sorting order keeps it below.
    auto& game = scene_->CreateObject("Game Canvas");
    game.AddComponent<engine::Canvas>();
    auto& backdrop = scene_->CreateObject("Backdrop", &game);
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::UiImage>().SetColor(kGame);
    backdrop_ = backdrop;
  }
  engine::PublisherSdk& Sdk() { return *engine::PublisherSdk::Of(*scene_); }
  engine::SdkOverlay& Overlay() { return *engine::SdkOverlay::Of(*scene_); }

  // Also keeps the picture, to be looked at.
  engine::Image Frame(const std::string& shotName) {
    const engine::Image picture = GlWindowFixture::Frame();
    const std::filesystem::path shot = std::filesystem::current_path() / shotName;
    EXPECT_TRUE(engine::WritePng(shot, picture));
    std::cout << "picture: " << shot.string() << "\n";
    return picture;
  }
  // The colour a part of the overlay is filled with, and a point inside its rectangle.
  static Color FillOf(const engine::SceneObject& part) {
    return part.GetComponent<engine::UiImage>()->DrawnColor();
  }
  static glm::vec2 Inside(const engine::SceneObject& part) {
    const engine::UiRect r = part.GetComponent<engine::RectTransform>()->ScreenBounds();
    return r.min + glm::vec2(6.0f);
  }

  testing_support::TempDir data_;
  engine::Ref<engine::SceneObject> backdrop_;
};

// The banner is drawn over the game's screens, the cross-promotion tile under them (over the
// world), and the ad's cover over everything.
TEST_F(SdkOverlayWindowTest, TheBannerSitsOverTheGameTheTileUnderItsScreensAndTheAdCoversItAll) {
  Sdk().ShowBanner();
  Sdk().ShowCrossPromo();
  const engine::Image placed = Frame("sdk_banner.png");
  const engine::SceneObject& banner = *Overlay().Banner();
  const engine::SceneObject& tile = *Overlay().CrossPromo();
  ExpectNear(At(placed, Inside(banner)), FillOf(banner));
  ExpectNear(At(placed, Inside(tile)), kGame);
  backdrop_.Get()->SetActive(false);
  ExpectNear(At(Frame("sdk_tile.png"), Inside(tile)), FillOf(tile));
  backdrop_.Get()->SetActive(true);
  const engine::UiRect strip = banner.GetComponent<engine::RectTransform>()->ScreenBounds();
  ExpectNear(At(placed, {strip.Center().x, strip.max.y + 6.0f}), kGame);

  Sdk().ShowInterstitial({}, true);
  const engine::Image covered = Frame("sdk_ad.png");
  const engine::SceneObject& cover = *Overlay().AdCover();
  ExpectNear(At(covered, Inside(banner)), FillOf(cover));
  ExpectNear(At(covered, {strip.Center().x, strip.max.y + 6.0f}), FillOf(cover));
}

TEST_F(SdkOverlayWindowTest, ThePrivacyPromptDimsTheGameBehindIt) {
  Sdk().ShowGDPRBanner();
  const engine::Image picture = Frame("sdk_privacy.png");
  const Color dimmed = At(picture, {4.0f, 4.0f});
  EXPECT_LT(dimmed.r, kGame.r * 0.6f);
  EXPECT_GT(dimmed.r, 0.05f);  // still seen through the backdrop
  const engine::SceneObject& box = *Overlay().PrivacyPrompt()->FindChild("Box");
  ExpectNear(At(picture, Inside(box)), FillOf(box));
}

}  // namespace
