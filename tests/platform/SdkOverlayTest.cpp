/*
 * Drives the publisher SDK and its overlay with injected taps and checks what is shown, what
 * closes and which touches still reach the game. The fixture builds a small game scene, installs
 * the SDK and then the overlay, and records game clicks and presses, so an empty list means the
 * game heard nothing. Tests open something through the SDK, step the scene and tap at a pixel or
 * at the centre of a control. Some restart the scene over the same data directory to see what the
 * SDK keeps between runs.
 */
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/sdk/SdkOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::PublisherSdk;
using engine::SdkOverlay;

// The headless screen is 540 by 960 pixels: the overlay's canvas is its 1080 by 1920 reference at
// half scale. The game's button covers the left half.
constexpr glm::vec2 kLeft{135.0f, 480.0f};
// The button spans 0 to 270 of the 540 pixels, so 135 is its middle and 405 the middle of the free
// half, where a press goes to the input listener instead.
constexpr glm::vec2 kRight{405.0f, 480.0f};

// A game scene under the SDK's overlay: a game canvas whose button over the left half of the
// screen records clicks, and a game input listener that records the presses no control took, as
// the game's input does.
class SdkOverlayTest : public testing_support::SceneFixture {
 protected:
  SdkOverlayTest() { Build(); }

  void Build() {
    auto& scene = GetScene();
    // Input has to be in the scene before the listener below looks it up to subscribe.
    scene.AddSystem<engine::Input>();
    scene.AddSystem<engine::NullRenderer>(scene);
    engine::PublisherSdkConfig config;
    // The state file lives under the fixture's data directory, which is how a rebuilt scene finds
    // what the earlier one stored.
    config.dataDir = DataDir() / "sdk";
    config.interstitialLoadSeconds = 0;  // every test may show ads at once
    config.rewardedLoadSeconds = 0;
    PublisherSdk::Install(scene, config);
    SdkOverlay::Install(scene);

    auto& canvas = Create("Game Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& button = Create("Game Button", &canvas);
    button.AddComponent<engine::RectTransform>().SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    button.AddComponent<engine::UiImage>();
    keep_.emplace_back(button.AddComponent<engine::Button>().OnClick.Subscribe(
        [this] { Rec().Add("game click"); }));
    keep_.emplace_back(
        engine::Input::Of(scene)->Pointer.Subscribe([this](const engine::PointerEvent& e) {
          // Without the consumed check a tap on the game's button would record a press as well as
          // its click. Only Down counts, so a tap beside the button gives one entry, not a second
          // for the release.
          if (e.type == engine::PointerEvent::Type::Down && !e.consumed) Rec().Add("game press");
        }));
    Step();
  }

  void Rebuild() {
    // The connections go first, while the scene whose signals they belong to still exists.
    keep_.clear();
    Restart();
    Build();
  }

  PublisherSdk& Sdk() { return *PublisherSdk::Of(GetScene()); }
  // The tile's object must exist even while it is hidden: the table of touch cases reads this
  // position before any case has shown the tile.
  glm::vec2 TileCentre() {
    return Overlay().CrossPromo()->GetComponent<engine::RectTransform>()->ScreenBounds().Center();
  }
  SdkOverlay& Overlay() { return *SdkOverlay::Of(GetScene()); }

  // Press and release each get a frame of their own, so both have been handled when this returns,
  // and every tap moves the scene on by two frames.
  void Tap(const glm::vec2& pixel) {
    auto& input = *engine::Input::Of(GetScene());
    input.InjectPress(pixel);
    Step();
    input.InjectRelease(pixel);
    Step();
  }
  static glm::vec2 CenterOf(const engine::Component& control) {
    return control.GetComponent<engine::RectTransform>()->ScreenBounds().Center();
  }
  void Tap(const engine::Component& control) { Tap(CenterOf(control)); }
  // What reached the game from one tap.
  std::vector<std::string> GameHeard(const glm::vec2& pixel) {
    Rec().Clear();
    Tap(pixel);
    return Rec().Entries();
  }

  // A missing part counts as not shown, and so does one whose parent is inactive.
  static bool Shown(const engine::SceneObject* part) { return part && part->ActiveInHierarchy(); }

  std::vector<engine::ScopedConnection> keep_;
};

const std::vector<std::string> kGameButton = {"game click"};
const std::vector<std::string> kGameInput = {"game press"};
const std::vector<std::string> kNothing = {};

TEST_F(SdkOverlayTest, AnAdsCoverIsLabelledAndCountsItsRealSecondsDownUntilItCloses) {
  struct Case {
    const char* name;
    std::function<void(PublisherSdk&)> show;
    std::string title;
    std::vector<std::string> countdown;  // one a second
  };
  const std::vector<Case> cases = {
      {"interstitial",
       [](PublisherSdk& sdk) { sdk.ShowInterstitial({}, true, "Win"); },
       "Advertisement",
       {"Closes in 3", "Closes in 2", "Closes in 1"}},
      {"rewarded video",
       [](PublisherSdk& sdk) { sdk.ShowRewardedVideo([](bool) {}, "Skip"); },
       "Rewarded video",
       {"Reward in 5", "Reward in 4", "Reward in 3", "Reward in 2", "Reward in 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before must have closed its ad by itself, or this one would start under the old
    // cover.
    ASSERT_FALSE(Shown(Overlay().AdCover()));
    c.show(Sdk());
    EXPECT_TRUE(Shown(Overlay().AdCover()));  // at once, before the next frame's touches
    Step();
    EXPECT_EQ(Overlay().AdTitle()->Text(), c.title);
    // Noted once the ad is up. The comparison can be exact because no game time at all may be
    // added while the ad shows.
    const double gameTime = GetScene().GetClock().GameTime();
    for (const std::string& expected : c.countdown) {
      EXPECT_EQ(Overlay().AdCountdown()->Text(), expected);
      EXPECT_EQ(GetScene().GetClock().GameTime(), gameTime);  // real seconds: the game stands
      Simulate(1.0);
    }
    // Nobody tapped, so the ad ended by its own countdown: three labels of one second each for the
    // interstitial, five for the rewarded video.
    EXPECT_FALSE(Sdk().Showing());
    EXPECT_FALSE(Shown(Overlay().AdCover()));
  }
}

TEST_F(SdkOverlayTest, TheCloseButtonClosesTheAdAndAnEarlyRewardedVideoRewardsNothing) {
  int interstitialsClosed = 0;
  Sdk().ShowInterstitial([&] { ++interstitialsClosed; }, true);
  Step();
  // The tap goes through GameHeard because the touch that closes the ad must not also count as one
  // on the game below.
  EXPECT_EQ(GameHeard(CenterOf(*Overlay().AdCloseButton())), kNothing);
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_FALSE(Shown(Overlay().AdCover()));
  EXPECT_EQ(interstitialsClosed, 1);

  std::vector<bool> rewards;
  Sdk().ShowRewardedVideo([&](bool completed) { rewards.push_back(completed); }, "Skip");
  // Two of the video's five seconds pass, so this close comes early. The callback must still run,
  // exactly once, with false.
  Simulate(2.0);
  Tap(*Overlay().AdCloseButton());
  EXPECT_FALSE(Sdk().Showing());
  EXPECT_EQ(rewards, std::vector<bool>{false});
  EXPECT_EQ(GetScene().GetClock().TimeScale(), 1.0f);  // the game runs again
}

TEST_F(SdkOverlayTest, OnlyWhatTheSdkShowsTakesTheTouchesOnIt) {
  // The cases tap two pixels above and two below this edge, so the banner has to take touches up
  // to its height and no further.
  const float bannerTop = SdkOverlay::kBannerHeight * 0.5f;  // pixels, at half scale
  struct Case {
    const char* name;
    std::function<void(PublisherSdk&)> show;
    glm::vec2 pixel;
    std::vector<std::string> heard;
  };
  const auto interstitial = [](PublisherSdk& sdk) { sdk.ShowInterstitial({}, true); };
  const auto banner = [](PublisherSdk& sdk) { sdk.ShowBanner(); };
  const auto promo = [](PublisherSdk& sdk) { sdk.ShowCrossPromo(); };
  const auto prompt = [](PublisherSdk& sdk) { sdk.ShowGDPRBanner(); };
  const std::vector<Case> cases = {
      {"nothing shown, on the game's button", [](PublisherSdk&) {}, kLeft, kGameButton},
      {"nothing shown, beside it", [](PublisherSdk&) {}, kRight, kGameInput},
      {"the ad's cover over the game's button", interstitial, kLeft, kNothing},
      {"the ad's cover beside it", interstitial, kRight, kNothing},
      {"the cover, over the banner's place",
       [](PublisherSdk& sdk) {
         sdk.ShowBanner();
         sdk.ShowRewardedVideo({}, "Skip");
       },
       {405.0f, 5.0f},
       kNothing},
      {"above the banner, on the game's button", banner, {135.0f, bannerTop + 2.0f}, kGameButton},
      {"above the banner, beside it", banner, {405.0f, bannerTop + 2.0f}, kGameInput},
      {"on the banner", banner, {405.0f, bannerTop - 2.0f}, kNothing},
      {"on the cross-promotion tile", promo, TileCentre(), kNothing},
      {"beside the cross-promotion tile", promo, TileCentre() - glm::vec2(150.0f, 0.0f),
       kGameInput},
      {"the privacy prompt's backdrop", prompt, {10.0f, 10.0f}, kNothing},
      {"the privacy settings' backdrop",
       [](PublisherSdk& sdk) { sdk.ShowGDPRSettings(); },
       {500.0f, 900.0f},
       kNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(Sdk());
    Step();
    EXPECT_EQ(GameHeard(c.pixel), c.heard);
    // Every case closes whatever any case may have opened, so most of these calls find nothing
    // open. Accepting without an open prompt must not count as an answer: the prompt's own case
    // comes after many such calls and still needs the prompt to appear.
    Sdk().CloseAd();
    Sdk().HideBanner();
    Sdk().HideCrossPromo();
    Sdk().AcceptPrivacyPrompt();
    Sdk().ClosePrivacySettings();
    Step();
  }
}

// The tile lies under the game's screens: a dialog the game opens over it is drawn over it and
// takes the touches on it.
TEST_F(SdkOverlayTest, TheGamesScreensCoverTheCrossPromotionTile) {
  Sdk().ShowCrossPromo();
  auto& dialogCanvas = Create("Game Dialog Canvas");
  dialogCanvas.AddComponent<engine::Canvas>();
  auto& dialog = Create("Game Dialog", &dialogCanvas);
  // Stretched over the whole canvas, the dialog also lies where the tile is.
  dialog.AddComponent<engine::RectTransform>().Stretch();
  dialog.AddComponent<engine::UiImage>();
  keep_.emplace_back(dialog.AddComponent<engine::Button>().OnClick.Subscribe(
      [this] { Rec().Add("dialog click"); }));
  Step();
  EXPECT_EQ(GameHeard(TileCentre()), std::vector<std::string>{"dialog click"});

  engine::UiDrawList list;
  engine::UiSystem::Of(GetScene())->BuildDrawList(list);
  std::vector<std::string> order;
  // Later batches are drawn over earlier ones, so the tile has to come before the dialog. Other
  // sources are left out, as only the order of these two matters.
  for (const auto& batch : list.batches) {
    const std::string name = batch.source->Object().Name();
    if (name == "Cross Promo" || name == "Game Dialog") order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Cross Promo", "Game Dialog"}));
}

TEST_F(SdkOverlayTest, AFingerHeldOnTheCoverStaysOffTheGameAfterTheAdCloses) {
  Sdk().ShowInterstitial({}, true);
  Step();
  Rec().Clear();
  auto& input = *engine::Input::Of(GetScene());
  input.InjectPress(kRight);
  Step();
  // The ad goes away while the finger is still down, so the move and the release that follow
  // belong to a touch that began on the cover.
  Sdk().CloseAd();
  Step();
  input.InjectMove(kRight + glm::vec2(40.0f, 0.0f));
  Step();
  input.InjectRelease(kRight);
  Step();
  // The listener records only unconsumed presses, so an empty list means the held finger was not
  // passed on as a new press.
  EXPECT_EQ(Rec().Entries(), kNothing);
  // The block ends with the finger: the next tap at the same place is heard again.
  EXPECT_EQ(GameHeard(kRight), kGameInput);
}

TEST_F(SdkOverlayTest, ThePrivacyPromptShowsOnceAndAcceptIsKeptForGood) {
  Sdk().ShowGDPRBanner();
  Step();
  ASSERT_TRUE(Shown(Overlay().PrivacyPrompt()));

  // Its settings open over it and close back to it.
  Tap(*Overlay().PrivacySettingsButton());
  EXPECT_TRUE(Sdk().PrivacySettingsOpen());
  EXPECT_TRUE(Shown(Overlay().PrivacySettings()));
  Tap(*Overlay().PrivacySettingsCloseButton());
  EXPECT_FALSE(Shown(Overlay().PrivacySettings()));
  EXPECT_TRUE(Shown(Overlay().PrivacyPrompt()));
  // Visiting the settings is not an answer to the prompt.
  EXPECT_FALSE(Sdk().PrivacyAccepted());

  Tap(*Overlay().PrivacyAcceptButton());
  EXPECT_FALSE(Sdk().PrivacyPromptOpen());
  EXPECT_FALSE(Shown(Overlay().PrivacyPrompt()));
  EXPECT_TRUE(Sdk().PrivacyAccepted());
  Sdk().ShowGDPRBanner();
  Step();
  EXPECT_FALSE(Shown(Overlay().PrivacyPrompt()));

  // The new scene has a new SDK, so the acceptance it reports can only come from what was stored.
  Rebuild();
  EXPECT_TRUE(Sdk().PrivacyAccepted());
  Sdk().ShowGDPRBanner();
  Step();
  EXPECT_FALSE(Shown(Overlay().PrivacyPrompt()));
  // The game's own way into the settings still works, without the prompt.
  Sdk().ShowGDPRSettings();
  Step();
  EXPECT_TRUE(Shown(Overlay().PrivacySettings()));
  // With nothing open a tap here is heard as a game press, so silence shows that the settings take
  // it.
  EXPECT_EQ(GameHeard(kRight), kNothing);
}

TEST_F(SdkOverlayTest, APromptLeftUnansweredIsNotShownAgainButStaysUnaccepted) {
  Sdk().ShowGDPRBanner();
  Step();
  ASSERT_TRUE(Shown(Overlay().PrivacyPrompt()));
  // The scene ends with the prompt still open. That it was shown is kept apart from the answer, so
  // the next run neither asks again nor takes silence for consent.
  Rebuild();
  Sdk().ShowGDPRBanner();
  Step();
  EXPECT_FALSE(Shown(Overlay().PrivacyPrompt()));
  EXPECT_FALSE(Sdk().PrivacyAccepted());
}

// The answer lives in the SDK's own file beside the older fields.
TEST_F(SdkOverlayTest, TheStoredAnswerReadsOlderAndDamagedFilesSafely) {
  // Read first, so that the files written below name a cohort this setup really assigned, and any
  // change to it would come from the damaged answer.
  const std::string cohort = Sdk().GetPlayerCohort();
  const auto file = DataDir() / "sdk" / PublisherSdk::kStateFileName;
  struct Case {
    const char* name;
    std::string extra;  // after the cohort
    bool accepted;
    bool warns;
  };
  // A missing answer and one of the wrong type both read as not accepted, but only the wrong type
  // is worth a warning.
  const std::vector<Case> cases = {
      {"older file", R"(, "privacyPromptShown": true)", false, false},
      {"accepted", R"(, "privacyPromptShown": true, "privacyAccepted": true)", true, false},
      {"not a flag", R"(, "privacyPromptShown": true, "privacyAccepted": "yes")", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keep_.clear();
    // The steps of Rebuild are spelled out because the file has to be written between them: after
    // the old scene is gone, so that its SDK cannot write over it, and before Build, where the new
    // SDK reads it.
    Restart();
    // The first case gives an object with just the cohort and privacyPromptShown. The stream is a
    // temporary, so the file is closed and complete at the end of this statement.
    std::ofstream(file) << R"({"cohort": ")" << cohort << '"' << c.extra << "}";
    // Capturing starts before Build because the warning is logged while the SDK loads its state.
    engine::ScopedLogCapture log;
    Build();
    EXPECT_EQ(Sdk().PrivacyAccepted(), c.accepted);
    EXPECT_EQ(Sdk().GetPlayerCohort(), cohort);  // a bad answer costs nothing else
    EXPECT_EQ(log.Contains("privacyAccepted"), c.warns);
    Sdk().ShowGDPRBanner();
    // Each of these files says the prompt was already shown, so it stays closed even where the
    // answer does not count as accepted.
    EXPECT_FALSE(Sdk().PrivacyPromptOpen());
  }
}

}  // namespace
