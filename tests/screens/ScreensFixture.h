#pragma once
// The game's screens over the test level's managers: touch input, the publisher SDK (rewarded
// videos ready at once, interstitials never in the way), texts from the shipped tables, and the
// screens as the game builds them.

#include <gtest/gtest.h>

#include "content/ScreensPrefab.h"
#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/InputManager.h"
#include "gameplay/RaceFixture.h"
#include "gameplay/ScoreManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinsManager.h"
#include "ui/LocalizationManager.h"
#include "ui/PanelManager.h"

namespace screens_testing {

using Nuboworks::Panels::NuboPanel;
using Nuboworks::Panels::PanelManager;

class ScreensFixture : public race_testing::RaceFixture {
 protected:
  // The null renderer's screen is 540x960.
  static constexpr glm::vec2 kMiddle{270.0f, 480.0f};
  static constexpr double kRewardedSeconds = 5.0;

  ScreensFixture() { AddSystems(); }

  // Rewarded videos become ready after the given seconds, and interstitials after theirs.
  void AddSystems(double rewardedLoadSeconds = 0, bool privacyApplies = false,
                  double interstitialLoadSeconds = 1e6) {
    GetScene().AddSystem<engine::Input>().SetDpi(100.0f);
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    engine::PublisherSdkConfig sdk;
    sdk.dataDir = DataDir();  // its events file tells what was asked of it
    sdk.rewardedLoadSeconds = rewardedLoadSeconds;
    sdk.rewardedSeconds = kRewardedSeconds;
    sdk.interstitialLoadSeconds = interstitialLoadSeconds;
    sdk.privacyApplies = privacyApplies;
    engine::PublisherSdk::Install(GetScene(), std::move(sdk));
    engine::AudioSystem::Install(GetScene(), true);
    engine::Haptics::Install(GetScene(), true);
    auto& managers = Create("Screen Managers");
    managers.AddComponent<ScoreManager>();
    managers.AddComponent<CoinsManager>();
    managers.AddComponent<AudioManager>();
    managers.AddComponent<HapticManager>();
    managers.AddComponent<LocalizationManager>();
  }

  // The screens, after the frames that open the start screen.
  void BuildScreens(const content::ScreensSetup& setup = {}) {
    content::ScreensPrefab::Build(GetScene(), setup);
    Step(30);
  }

  template <class T>
  static T& Screen() {
    T* panel = PanelManager::GetPanel<T>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }

  engine::Input& In() { return *engine::Input::Of(GetScene()); }
  static engine::PublisherSdk& Sdk() { return *engine::PublisherSdk::Current(); }

  // A tap on the middle of a control's rectangle.
  void Click(engine::SceneObject& control) {
    const engine::UiRect bounds = control.GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 at = (bounds.min + bounds.max) * 0.5f;
    In().InjectPress(at);
    Step();
    In().InjectRelease(at);
    Step();
  }

  // A press and its release somewhere no button is.
  void Touch() {
    In().InjectPress(kMiddle);
    Step();
    In().InjectRelease(kMiddle);
    Step();
  }
};

}  // namespace screens_testing
