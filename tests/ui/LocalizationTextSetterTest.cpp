#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/LocalizationFixture.h"
#include "ui/LocalizationTextSetterBehaviour.h"

namespace {

using localization_testing::kEnglish;
using localization_testing::kFrench;
using localization_testing::LocalizationFixture;

class LocalizationTextSetterTest : public LocalizationFixture {
 protected:
  LocalizationTextSetterTest() {
    WriteTable("English", kEnglish);
    WriteTable("French", kFrench);
  }
  LocalizationTextSetterBehaviour& Localize(engine::TextLabel& label, const std::string& key) {
    return label.Object().AddComponent<LocalizationTextSetterBehaviour>(key);
  }
};

// Outlined labels (designed in the default font) get the universal font with outline, others
// the one without; English leaves every label in its designed font.
TEST_F(LocalizationTextSetterTest, LabelsGetTheirTextAndTheFontOfTheLanguage) {
  struct Case {
    std::string language;
    float outline;
    std::string text;
    bool universal;
    float outlineAfter;
  };
  const Case cases[] = {
      {"English", 4.0f, "Level", false, 4.0f}, {"English", 0.0f, "Level", false, 0.0f},
      {"French", 4.0f, "Niveau", true, 4.0f},  {"French", 0.0f, "Niveau", true, 0.0f},
      {"Japanese", 4.0f, "Level", true, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + " outline " + std::to_string(c.outline));
    StartScene(c.language);
    engine::TextLabel& label = Label("Title", c.outline);
    Localize(label, "Generic.Level");
    EXPECT_EQ(label.Text(), "designed text");  // the table loads at the first frame
    Step();
    EXPECT_EQ(label.Text(), c.text);
    EXPECT_EQ(label.UseUniversalFont(), c.universal);
    EXPECT_EQ(label.OutlineWidth(), c.outlineAfter);
  }
}

// A label not in the default font gets the font without outline, which draws none.
TEST_F(LocalizationTextSetterTest, ALabelInAnotherFontLosesItsOutline) {
  LocalizationManager& manager = StartScene("French");
  manager.SetDefaultFont({false, true});
  engine::TextLabel& label = Label("Bold title", 3.0f);
  label.SetUseUniversalFont(true);  // designed in the outlined universal font, not the default
  Localize(label, "Win.Next");
  Step();
  EXPECT_EQ(label.Text(), "Suivant");
  EXPECT_TRUE(label.UseUniversalFont());
  EXPECT_EQ(label.OutlineWidth(), 0.0f);
}

TEST_F(LocalizationTextSetterTest, ALabelMadeAfterTheLoadIsFilledAtOnce) {
  StartScene("French");
  Step();
  engine::TextLabel& label = Label("Late");
  Localize(label, "Generic.Best");
  EXPECT_EQ(label.Text(), "Record");
  EXPECT_TRUE(label.UseUniversalFont());
}

// Reloads refill every label, and going back to English gives each its designed font back.
TEST_F(LocalizationTextSetterTest, EveryReloadRefillsTheLabels) {
  LocalizationManager& manager = StartScene("English");
  engine::TextLabel& outlined = Label("Outlined", 4.0f);
  engine::TextLabel& plain = Label("Plain");
  Localize(outlined, "Generic.Level");
  auto& setter = Localize(plain, "Win.Next");
  Step();
  ASSERT_EQ(outlined.Text(), "Level");

  manager.SetDebugLanguage("French");
  manager.TestdDebugLanguage();
  EXPECT_EQ(outlined.Text(), "Niveau");
  EXPECT_EQ(plain.Text(), "Suivant");
  EXPECT_TRUE(outlined.UseUniversalFont());
  EXPECT_EQ(outlined.OutlineWidth(), 4.0f);

  // A new key shows at once.
  setter.SetTextField("Generic.Best");
  EXPECT_EQ(plain.Text(), "Record");

  manager.SetDebugLanguage("English");
  manager.TestdDebugLanguage();
  EXPECT_EQ(outlined.Text(), "Level");
  EXPECT_EQ(plain.Text(), "Best");
  EXPECT_FALSE(outlined.UseUniversalFont());
  EXPECT_FALSE(plain.UseUniversalFont());
  EXPECT_EQ(outlined.OutlineWidth(), 4.0f);
}

// A label made before its manager finds it at the first frame; without any manager it keeps
// its designed text and says why.
TEST_F(LocalizationTextSetterTest, ALabelWaitsForItsManagerAndCopesWithNone) {
  StartScene("French");
  engine::TextLabel& label = Label("Early");
  Localize(label, "Generic.Level");
  Step();
  EXPECT_EQ(label.Text(), "Niveau");

  engine::ScopedLogCapture log;
  StartScene("French");
  GetScene().Destroy(
      GetScene().Find("Localization")->GetComponent<LocalizationManager>()->Object());
  Step();
  engine::TextLabel& orphan = Label("Orphan");
  Localize(orphan, "Generic.Level");
  Step();
  EXPECT_EQ(orphan.Text(), "designed text");
  EXPECT_TRUE(log.Contains("no localization manager"));
}

// The manager may go before its labels: a later fill or destruction must not reach it.
TEST_F(LocalizationTextSetterTest, TheManagerGoingFirstLeavesLabelsAlone) {
  LocalizationManager& manager = StartScene("French");
  engine::TextLabel& label = Label("Title");
  auto& setter = Localize(label, "Generic.Level");
  Step();
  GetScene().Destroy(manager.Object());
  Step();
  setter.Fill();
  setter.SetTextField("Win.Next");
  EXPECT_EQ(label.Text(), "Niveau");
}

}  // namespace
