/*
 * Drives the settings screen through injected touches and checks three things together: the
 * managers' mute state, the stored keys and the labels on the switches. Screens are opened and
 * closed by tapping the same controls a player uses, so a test has to wait for a panel to finish
 * opening before it taps inside. Cases that need other stored values or another SDK setup begin
 * with Fresh and add the systems again before the screens are built.
 */
#include <string>

#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "core/LevelManager.h"
#include "feedback/AudioManager.h"
#include "feedback/HapticManager.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "screens/SettingsPanel.h"
#include "screens/StartPanel.h"
#include "ui/NuboButton.h"

namespace {

using screens_testing::ScreensFixture;

class SettingsScreenTest : public ScreensFixture {
 protected:
  static engine::SceneObject& Find(const char* name) {
    engine::SceneObject* object = engine::Scene::Current()->Find(name, true);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // A switch without a state label yields a text that no check expects, so the comparison fails
  // readably instead of reading through an empty reference.
  static std::string StateText(const SettingsPanel::ToggleView& view) {
    return view.state ? view.state.Get()->Text() : "<none>";
  }
  engine::SettingsStore& Store() { return GetScene().Settings(); }
};

TEST_F(SettingsScreenTest, TheStoredVibrationSwitchIsReadAtStartAndBadValuesMeanOn) {
  struct Case {
    const char* name;
    void (*store)(engine::SettingsStore&);
    bool on;
    bool logged;
  };
  // The key stores "off", so 0 means vibration is on and 1 means it is muted. Numbers other than
  // these two, and text, count as on and must be logged; an absent key is normal and logs nothing.
  const Case cases[] = {
      {"absent", [](engine::SettingsStore& s) { s.DeleteKey("VibrationOff"); }, true, false},
      {"0", [](engine::SettingsStore& s) { s.SetInt("VibrationOff", 0); }, true, false},
      {"1", [](engine::SettingsStore& s) { s.SetInt("VibrationOff", 1); }, false, false},
      {"7", [](engine::SettingsStore& s) { s.SetInt("VibrationOff", 7); }, true, true},
      {"text", [](engine::SettingsStore& s) { s.SetString("VibrationOff", "yes"); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    AddSystems();
    // The value has to be in the store before BuildScreens runs the first frames, in which the
    // stored switch takes effect.
    c.store(Store());
    engine::ScopedLogCapture log;
    BuildScreens();
    EXPECT_EQ(HapticManager::Instance()->Muted(), !c.on);
    EXPECT_EQ(log.Contains("VibrationOff"), c.logged);
  }
}

TEST_F(SettingsScreenTest, TheStartScreensButtonOpensTheSwitchesAndCloseClosesThem) {
  BuildScreens();
  auto& settings = Screen<SettingsPanel>();
  ASSERT_TRUE(settings.IsClosed());

  Click(Find("Settings Button"));
  // Opening takes several frames, so the test waits up to two seconds for it.
  ASSERT_TRUE(RunUntil([&] { return settings.IsOpened(); }, 2.0));
  // The button took the touch: the level still waits behind the settings.
  EXPECT_TRUE(Manager().IsNotPlaying());
  EXPECT_TRUE(Screen<StartPanel>().IsOpened());
  EXPECT_EQ(StateText(settings.MusicToggle), "On");
  EXPECT_EQ(StateText(settings.VibrationToggle), "On");

  Click(Find("Music Toggle"));
  EXPECT_TRUE(AudioManager::Instance()->MusicMuted());
  // The fallback of -1 tells a key that was never written from a stored 0, which matters below
  // where unmuting must write 0.
  EXPECT_EQ(Store().GetInt("MusicMuted", -1), 1);
  EXPECT_EQ(StateText(settings.MusicToggle), "Off");
  Click(Find("Sound Toggle"));
  EXPECT_TRUE(AudioManager::Instance()->SFXMuted());
  EXPECT_EQ(Store().GetInt("SFXMuted", -1), 1);
  Click(Find("Vibration Toggle"));
  EXPECT_TRUE(HapticManager::Instance()->Muted());
  EXPECT_EQ(Store().GetInt("VibrationOff", -1), 1);
  EXPECT_EQ(StateText(settings.VibrationToggle), "Off");
  // A touch on the settings' backdrop starts nothing either.
  Touch();
  EXPECT_TRUE(Manager().IsNotPlaying());

  Click(Find("Music Toggle"));
  EXPECT_FALSE(AudioManager::Instance()->MusicMuted());
  EXPECT_EQ(Store().GetInt("MusicMuted", -1), 0);
  Click(Find("Close"));
  EXPECT_TRUE(RunUntil([&] { return settings.IsClosed(); }, 2.0));
  EXPECT_TRUE(Screen<StartPanel>().IsOpened());
  // The same touch that did nothing over the settings now starts the level, which shows that the
  // open panel was what held it back.
  Touch();
  EXPECT_TRUE(Manager().IsPlaying());
}

TEST_F(SettingsScreenTest, EveryButtonIsTheKitsAndADragFromASwitchDoesNotFlipIt) {
  BuildScreens();
  const auto buttons = GetScene().FindAll<engine::Button>(true);
  // With no buttons the loop would pass without checking anything.
  ASSERT_FALSE(buttons.empty());
  for (const engine::Button* button : buttons) {
    // Only buttons under the screens' root must be of the kit's type; others in the scene are
    // passed over.
    if (!button->Object().IsDescendantOf(*GetScene().Find("Screens"))) continue;
    EXPECT_NE(dynamic_cast<const Nuboworks::Panels::NuboButton*>(button), nullptr)
        << button->Name();
  }

  auto& settings = Screen<SettingsPanel>();
  Click(Find("Settings Button"));
  ASSERT_TRUE(RunUntil([&] { return settings.IsOpened(); }, 2.0));
  const engine::UiRect bounds =
      Find("Music Toggle").GetComponent<engine::RectTransform>()->ScreenBounds();
  const glm::vec2 at = bounds.Center();
  In().InjectPress(at);
  Step();
  // The switch reaches half its width from the centre, so a move of 0.3 of the width ends inside
  // it. Press and release hit the same control, and only the movement makes this a drag.
  In().InjectMove(at + glm::vec2(bounds.Width() * 0.3f, 0));  // still on the switch
  Step();
  In().InjectRelease(at + glm::vec2(bounds.Width() * 0.3f, 0));
  Step();
  EXPECT_FALSE(AudioManager::Instance()->MusicMuted()) << "a drag is no tap";
  // A plain tap afterwards must still work, so the refused drag has not left the switch stuck.
  Click(Find("Music Toggle"));
  EXPECT_TRUE(AudioManager::Instance()->MusicMuted());
}

TEST_F(SettingsScreenTest, ThePrivacyButtonShowsWherePrivacyRulesApply) {
  for (const bool applies : {true, false}) {
    SCOPED_TRACE(applies);
    // Whether privacy rules apply is fixed when the SDK is installed, so each case needs a fresh
    // scene.
    Fresh();
    AddSystems(0, applies);
    BuildScreens();
    const auto& settings = Screen<SettingsPanel>();
    ASSERT_TRUE(settings.GDPRButton);
    EXPECT_EQ(settings.GDPRButton.Get()->ActiveSelf(), applies);
  }
}

}  // namespace
