/*
 * Plays a pretend player's part around the ball shop and the ball reward, one frame at a time.
 * Busy goes to InShop while the shop is open or on its way, and otherwise deals with the start
 * screen and then AtReward; a call sends at most one tap through the callback. The place reached
 * on a shop visit is kept in shopStep between frames. The taps share one timer, lookingSince,
 * which is cleared when a new visit starts. TakesVideo leaves its early-close draw in closeEarly,
 * and DuringVideo acts on it once the ad is showing.
 */
#include "app/SimulatedShopper.h"

#include <string>
#include <vector>

#include "content/BallShopPrefab.h"
#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/BallButton.h"
#include "screens/BallProgress.h"
#include "screens/BallRewardPanel.h"
#include "screens/BallShopPanel.h"
#include "screens/StartPanel.h"
#include "ui/PanelManager.h"

namespace {

using Nuboworks::Panels::PanelManager;

// The named button when a player could press it now.
// The first of them in the scene's order when several are.
const engine::SceneObject* ShownButton(engine::Scene& scene, const char* name) {
  // The whole registry is scanned and the earliest in the hierarchy kept, so the answer does not
  // hang on the registry's own order.
  const engine::Button* first = nullptr;
  for (const engine::Button* button : scene.Registry<engine::Button>().Items()) {
    if (button->Object().Name() != name || !button->Interactable()) continue;
    if (!first || engine::PrecedesInHierarchy(*button, *first)) first = button;
  }
  return first ? &first->Object() : nullptr;
}

// A ball on the carousel's page in view: its middle lies on the screen.
bool OnScreen(const engine::Scene& scene, const engine::SceneObject& control) {
  const auto* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const glm::vec2 at = rect->ScreenBounds().Center();
  const engine::Renderer* renderer = engine::Renderer::Of(scene);
  // Without a renderer a screen of 1080 by 1920 is assumed, so a middle at (1200, 900) then counts
  // as off the screen.
  const glm::vec2 size = renderer ? glm::vec2(renderer->ScreenWidth(), renderer->ScreenHeight())
                                  : glm::vec2(1080.0f, 1920.0f);
  return at.x > 0.0f && at.y > 0.0f && at.x < size.x && at.y < size.y;
}

}  // namespace

// Restarts the draws alone; the state of a visit under way is left as it is.
void SimulatedShopper::Seed(std::int32_t seed) {
  // A stream of its own, apart from the player's throws.
  random.InitState(seed ^ 0x5b0b);
}

// The second draw is made only after a yes, so an offer uses up one or two numbers. With 0.6 and
// 0.3, about 0.18 of offers are taken and closed early and 0.42 watched out. A refusal also clears
// closeEarly.
bool SimulatedShopper::TakesVideo() {
  const bool take = random.Value() < kTakeVideoChance;
  closeEarly = take && random.Value() < kCloseEarlyChance;
  return take;
}

// Meant to be called frame after frame until it returns true. The first call starts the timer:
// begun at 10.0 s, it still returns false at 10.5 s and taps at 10.9 s. The timer does not know
// which control it was started for.
bool SimulatedShopper::TapAfterLook(const engine::Scene& scene, const engine::SceneObject& control,
                                    const TapAt& tap) {
  const auto* rect = control.GetComponent<engine::RectTransform>();
  if (!rect) return false;
  const double now = scene.GetClock().RealTime();
  if (lookingSince < 0) lookingSince = now;
  if (now - lookingSince < kLookSeconds) return false;
  lookingSince = -1;
  tap(rect->ScreenBounds().Center());
  return true;
}

bool SimulatedShopper::Busy(engine::Scene& scene, const TapAt& tap) {
  const LevelManager* level = LevelManager::Instance();
  if (!level) return false;
  const BallShopPanel* shop = PanelManager::GetPanel<BallShopPanel>();
  if (shop && (shop->IsOpenedOrOpening() || shop->IsWaitingToOpen())) return InShop(scene, tap);
  // InShop never sets Done itself, so a visit ended by its own tap on the close button is also
  // wound up here.
  if (shopStep != Step::Done) {
    // The shop closed under it.
    shopStep = Step::Done;
    leftShop = true;
  }
  const StartPanel* start = PanelManager::GetPanel<StartPanel>();
  const bool startShown = level->IsNotPlaying() && start && start->IsOpenedOrOpening();
  if (!startShown) {
    // With the start screen gone, its next showing counts as a new one and may be drawn for again.
    startVisit = false;
  } else if (const engine::SceneObject* button =
                 ShownButton(scene, content::BallShopPrefab::kShopButton)) {
    // One draw per showing. Drawn on each frame instead, a chance of 0.35 would leave only about
    // 1% of showings without a visit after ten frames.
    if (!startVisit) {
      startVisit = true;
      // Coming back from the shop skips the draw altogether; leftShop is then cleared, so it holds
      // back a single showing.
      goShopping = !leftShop && random.Value() < kVisitShopChance;
      leftShop = false;
      lookingSince = -1;
    }
    if (goShopping) {
      if (TapAfterLook(scene, *button, tap)) {
        goShopping = false;
        shopStep = Step::Look;
        engine::LogInfo("simulated player: opens the ball shop");
      }
      return true;
    }
  }
  return AtReward(scene, tap);
}

// Needs the panel to exist, which Busy has checked. Each path returns true, so the player touches
// nothing else while the shop is up. Steps with nothing to wait for can run on into the next
// within one call.
bool SimulatedShopper::InShop(engine::Scene& scene, const TapAt& tap) {
  const BallShopPanel& shop = *PanelManager::GetPanel<BallShopPanel>();
  if (shopStep == Step::Done) shopStep = Step::Look;  // opened by someone else: look around too
  if (shopStep == Step::Look) {
    // The draws wait for the panel to be fully open, as the choice depends on where the balls
    // stand on the screen.
    if (!shop.IsOpened()) return true;
    // What to do on this visit, drawn once.
    std::vector<int> choices;
    const auto& buttons = shop.BallButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const BallButton* ball = buttons[i].Get();
      if (ball && ball->IsUnlocked() && !ball->IsSelected() && OnScreen(scene, ball->Object()))
        choices.push_back(static_cast<int>(i));
    }
    // choices holds indices into BallButtons: with {1, 4, 5}, a draw of 1 makes pickBall 4. It
    // stays -1 when nothing can be chosen or the draw says no.
    pickBall = -1;
    if (!choices.empty() && random.Value() < kPickBallChance)
      pickBall =
          choices[static_cast<std::size_t>(random.Range(0, static_cast<int>(choices.size())))];
    takeShopVideo = ShownButton(scene, content::BallShopPrefab::kShopVideo) && TakesVideo();
    lookingSince = -1;
    shopStep = Step::Pick;
  }
  if (shopStep == Step::Pick) {
    const auto& buttons = shop.BallButtons();
    // The button is looked up afresh on each call and the index checked again, so a list that has
    // shrunk gives no ball and the step is passed over.
    const BallButton* ball = pickBall >= 0 && static_cast<std::size_t>(pickBall) < buttons.size()
                                 ? buttons[static_cast<std::size_t>(pickBall)].Get()
                                 : nullptr;
    if (ball && !TapAfterLook(scene, ball->Object(), tap)) return true;
    if (ball) engine::LogInfo("simulated player: picks ball {} in the ball shop", pickBall);
    shopStep = Step::Video;
    return true;
  }
  if (shopStep == Step::Video) {
    const engine::SceneObject* video = ShownButton(scene, content::BallShopPrefab::kShopVideo);
    // The offer is looked for again here, since the button seen at the draw may have gone; the
    // visit then moves on to leaving.
    if (takeShopVideo && video) {
      if (!TapAfterLook(scene, *video, tap)) return true;
      engine::LogInfo("simulated player: {} the ball shop's video",
                      closeEarly ? "takes, then closes," : "takes");
      shopStep = Step::WaitForCount;
      return true;
    }
    shopStep = Step::Leave;
  }
  if (shopStep == Step::WaitForCount) {
    // Watches the bar fill with the bonus before it goes.
    if (shop.CurrentProgress() < shop.Progress()) return true;
    shopStep = Step::Leave;
  }
  // After the tap the step is Left, which no branch handles, so the close button is not tapped
  // again while the panel goes away.
  if (shopStep == Step::Leave) {
    const engine::SceneObject* close = ShownButton(scene, content::BallShopPrefab::kShopClose);
    if (close && TapAfterLook(scene, *close, tap)) shopStep = Step::Left;
  }
  return true;
}

bool SimulatedShopper::AtReward(engine::Scene& scene, const TapAt& tap) {
  const LevelManager* level = LevelManager::Instance();
  const BallRewardPanel* reward = PanelManager::GetPanel<BallRewardPanel>();
  // Any of these failing ends the reward visit, so the next opening gets its own draw.
  if (!level || !level->IsWon() || !reward || !reward->IsOpened()) {
    rewardVisit = false;
    return false;
  }
  const engine::SceneObject* video = ShownButton(scene, content::BallShopPrefab::kRewardVideo);
  if (!rewardVisit) {
    rewardVisit = true;
    rewardTapped = false;
    // Decided on the first frame the panel is open: a video button that is not shown by then is
    // not taken on this visit.
    takeRewardVideo = video && TakesVideo();
    lookingSince = -1;
  }
  if (takeRewardVideo && !rewardTapped) {
    // The hands are free while the button is away, but the decision stands and is taken up again
    // if it returns.
    if (!video) return false;
    if (TapAfterLook(scene, *video, tap)) {
      rewardTapped = true;
      engine::LogInfo("simulated player: {} the ball reward's video",
                      closeEarly ? "takes, then closes," : "takes");
    }
    return true;
  }
  // After a video it watches the count-up reach the new target.
  return rewardTapped && reward->CurrentProgress() < reward->TargetProgress();
}

// Returns true on the frames it merely watches a ball video as well as on the one that closes it;
// false means the ad is not one of these.
bool SimulatedShopper::DuringVideo(engine::Scene& scene, engine::PublisherSdk& sdk) {
  const std::optional<engine::ShowingAd> ad = sdk.CurrentAd();
  if (!ad || ad->kind != engine::AdKind::RewardedVideo || ad->placement != BallProgress::RV_TYPE) {
    return false;
  }
  if (!closeEarly) return true;  // its own video, watched to the end
  const double now = scene.GetClock().RealTime();
  if (videoSince < 0) videoSince = now;
  if (now - videoSince < kLookSeconds) return true;
  // Both are cleared before the close, so the next video starts its own timer and is closed early
  // only on a new draw.
  videoSince = -1;
  closeEarly = false;
  sdk.CloseAd();
  return true;
}
