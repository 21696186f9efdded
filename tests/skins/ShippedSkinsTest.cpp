/*
 * Checks the skins that ship with the game and the reading of damaged catalogues. The shipped
 * catalogue must load without warnings, its skins must differ in name and sky, and the texts over
 * the game must stay readable on every one of them. Readability is measured as a contrast ratio
 * between luminances, taken from the live labels after each skin has been applied. The last test
 * feeds broken JSON to the parser and expects only the damaged pieces to come from the built-in
 * skin.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/PopUpsPrefab.h"
#include "core/LevelInfo.h"
#include "feedback/PopUpManager.h"
#include "gameplay/ScorePanel.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "screens/ScreensFixture.h"
#include "skins/SceneSkinTags.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinsManager.h"

namespace {

using engine::Color;
using Hypercasual::Core::SceneSkinTags;
using Hypercasual::Core::Skin;
using Hypercasual::Core::SkinCatalogue;
using Hypercasual::Core::SkinsManager;

// Reads the catalogue from the default resource folder, so these tests judge the real data and can
// fail after a change to the data alone.
SkinCatalogue Shipped() {
  return SkinCatalogue::Load(engine::Resources(engine::Resources::DefaultRoot()));
}

// Relative luminance of a colour as the screen shows it (sRGB).
double Luminance(const Color& c) {
  // Undoes the sRGB curve for one channel, since luminance is a weighted sum of linear light.
  // Channels outside 0 to 1 are clamped first, as a screen cannot show them.
  const auto linear = [](float v) {
    const double s = std::clamp(static_cast<double>(v), 0.0, 1.0);
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
// give 1, and white against black gives 1.05 / 0.05 = 21. The added 0.05 also keeps the divisor
// above zero for black.
double ContrastRatio(const Color& a, const Color& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ShippedSkinsTest, TheCatalogueReadsWithoutAComplaintAndItsSkinsLookApart) {
  // The capture has to start before the load, or the lines it writes would be missed.
  engine::ScopedLogCapture log;
  const SkinCatalogue catalogue = Shipped();
  // One line: what was read.
  for (const std::string& line : log.Lines())
    EXPECT_NE(line.find("skins from"), std::string::npos) << line;
  EXPECT_EQ(log.Lines().size(), 1u);
  // This must stop the test rather than just fail it, because the loop below compares with the
  // first skin.
  ASSERT_GE(catalogue.skins.size(), 8u);
  std::set<std::string> names;
  for (std::size_t i = 0; i < catalogue.skins.size(); ++i) {
    const Skin& skin = catalogue.skins[i];
    names.insert(skin.Name());
    // Every skin holds every tag of the scene, in the same order, so they blend entry by entry.
    ASSERT_EQ(skin.Colors.size(), catalogue.skins[0].Colors.size());
    // Looking only at earlier skins compares each pair once and never a skin with itself.
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(skin.GetColor(SceneSkinTags::Sky()),
                catalogue.skins[j].GetColor(SceneSkinTags::Sky()))
          << skin.Name() << " and " << catalogue.skins[j].Name();
  }
  // The set drops repeated names, so equal sizes mean that no two skins share one.
  EXPECT_EQ(names.size(), catalogue.skins.size());
}

// The texts over the game (the score, the "+N" pop-ups and the bots' names) against what a skin
// can put behind them: each text stands out from every background by its fill or its outline,
// and its outline from its fill, by at least the large-text ratio.
class ShippedSkinsContrastTest : public screens_testing::ScreensFixture {};

TEST_F(ShippedSkinsContrastTest, TheTextsOverTheGameStandOutOnEveryShippedSkin) {
  constexpr double kLargeTextRatio = 3.0;
  const SkinCatalogue catalogue = Shipped();
  auto& skins = Create("Skins").AddComponent<SkinsManager>();
  catalogue.ApplyTo(skins);
  // Set after ApplyTo so that the catalogue's own blend time cannot replace it. With no blend time
  // the labels have the new skin's colours after one Step, not a mix of two skins.
  skins.lerpTime = 0.0f;
  BuildScreens();
  content::PopUpsPrefab::Build(GetScene());
  Level& level = BuildLevel();

  struct Text {
    std::string what;
    engine::Ref<engine::TextLabel> label;
  };
  std::vector<Text> texts{{"score", Screen<Hypercasual::Core::ScorePanel>().ScoreText}};
  PopUpManager* popUps = PopUpManager::Instance();
  ASSERT_NE(popUps, nullptr);
  // No pop-up is showing at this point, so one is made from the template the game's pop-ups use.
  engine::SceneObject& popUp =
      GetScene().Instantiate(popUps->GetTextPopUpController().DefaultTemplate());
  texts.push_back({"pop-up", popUp.GetComponent<engine::TextLabel>()});
  // The label's own name would not tell the bots apart, so failures name the object two levels
  // above it.
  for (engine::TextLabel* label : level.Object().GetComponentsInChildren<engine::TextLabel>(true))
    texts.push_back({"bot name " + label->Object().Parent()->Parent()->Name(), label});
  // The score and the pop-up make two, so a third proves that the level brought at least one bot
  // name.
  ASSERT_GE(texts.size(), 3u);
  Step();

  LevelInfo& info = *level.Object().GetComponent<LevelInfo>();
  for (std::size_t i = 0; i < catalogue.skins.size(); ++i) {
    const Skin& skin = catalogue.skins[i];
    SCOPED_TRACE(skin.Name());
    // The level of this skin's number, and the skin active.
    info.SetLevel(static_cast<int>(i) * catalogue.levelsPerSkin + 1);
    skins.ChangeSkin(static_cast<int>(i));
    Step();
    // Fog is a gradient, and its colour halfway along stands for it here.
    const std::vector<std::pair<const char*, Color>> backgrounds = {
        {"sky", skin.GetColor(SceneSkinTags::Sky())},
        {"floor", skin.GetColor(SceneSkinTags::Floor())},
        {"ground", skin.GetColor(SceneSkinTags::Ground())},
        {"fog", skin.GetGradient(SceneSkinTags::Fog()).Evaluate(0.5f)}};
    for (const Text& text : texts) {
      const engine::TextLabel* label = text.label.Get();
      ASSERT_NE(label, nullptr) << text.what;
      // An outline of no width would not be drawn, and its contrast would then count for nothing.
      ASSERT_GT(label->OutlineWidth(), 0.0f) << text.what;
      // The outline is the skin's.
      EXPECT_NEAR(label->OutlineColor().r, skin.GetColor(SceneSkinTags::TextOutline()).r,
                  1.0f / 255.0f)
          << text.what;
      const Color fill = label->GetColor();
      const Color outline = label->OutlineColor();
      // Fill and outline must differ from each other too, or the outline would not show the
      // letters' shape where only it stands out.
      EXPECT_GE(ContrastRatio(fill, outline), kLargeTextRatio) << text.what;
      for (const auto& [where, background] : backgrounds) {
        // One of the two is enough. White text with a black outline over a white sky has a fill
        // ratio of 1 but an outline ratio of 21, so it passes.
        const double best =
            std::max(ContrastRatio(fill, background), ContrastRatio(outline, background));
        EXPECT_GE(best, kLargeTextRatio) << text.what << " over the " << where;
      }
    }
  }
}

// A damaged catalogue still gives a playable look: what is wrong is logged and read from the
// built-in skin.
TEST(SkinCatalogueTest, ADamagedCatalogueFallsBackToTheBuiltInSkinPieceByPiece) {
  const Skin builtIn = SkinCatalogue::BuiltInSkin();
  const Color builtInSky = builtIn.GetColor(SceneSkinTags::Sky());
  struct Case {
    const char* text;
    std::vector<std::string> names;  // of the skins read
    const char* logged;
    bool skyFromFile;  // the first skin's sky is the file's [0.1, 0.2, 0.3]
  };
  // The first four cases leave no usable skin, so the whole built-in one is used. In the others
  // skin "A" survives and only its missing or damaged entries are replaced. A channel of 7 spoils
  // the whole colour instead of being clamped. The log counts skins from 1, so the stray 7 at the
  // head of a list is "skin 1".
  const Case cases[] = {
      {"not json at all", {"Built-in Skin"}, "is not JSON", false},
      {"[]", {"Built-in Skin"}, "is not an object", false},
      {R"({"skins": 3})", {"Built-in Skin"}, "has no \"skins\" list", false},
      {R"({"skins": []})", {"Built-in Skin"}, "names no usable skin", false},
      {R"({"skins": [7, {"name": "A", "colors": {"Sky": [0.1, 0.2, 0.3]}}]})",
       {"A"},
       "skin 1 is not an object",
       true},
      {R"({"skins": [{"name": "A", "colors": {"Sky": [0.1, 0.2, 0.3]}}]})",
       {"A"},
       "has no Ambient",
       true},
      {R"({"skins": [{"name": "A", "colors": {"Sky": "blue"}}]})", {"A"}, "damaged Sky", false},
      {R"({"skins": [{"name": "A", "colors": {"Sky": [0.1, 0.2, 7]}}]})",
       {"A"},
       "damaged Sky",
       false},
      {R"({"skins": [{"name": "A", "gradients": {"Fog": [[1, 1]]}}]})",
       {"A"},
       "damaged Fog",
       false},
      {R"({"levelsPerSkin": -3, "skins": [{"name": "A"}]})", {"A"}, "levelsPerSkin", false},
      {R"({"lerpTime": "slow", "skins": [{"name": "A"}]})", {"A"}, "lerpTime", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case keeps one case's messages from satisfying the next.
    engine::ScopedLogCapture log;
    const SkinCatalogue catalogue = SkinCatalogue::Parse(c.text, "Skins.json");
    std::vector<std::string> names;
    for (const Skin& skin : catalogue.skins)
      names.push_back(skin.Name());
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(log.Contains("Skins.json"));
    // No case gives a usable value for either setting: they are absent, negative or text. Both
    // must therefore come out as the defaults.
    EXPECT_EQ(catalogue.levelsPerSkin, 1);
    EXPECT_EQ(catalogue.lerpTime, SkinCatalogue::kDefaultLerpTime);
    const Skin& first = catalogue.skins.front();
    // Tags the file leaves out are filled in, so the skin is as complete as the built-in one and
    // can be blended with others entry by entry.
    EXPECT_EQ(first.Colors.size(), builtIn.Colors.size());
    EXPECT_EQ(first.GetColor(SceneSkinTags::Sky()),
              c.skyFromFile ? Color(0.1f, 0.2f, 0.3f) : builtInSky);
    // No case mentions the floor, so it must come from the built-in skin even when the sky was
    // read from the file.
    EXPECT_EQ(first.GetColor(SceneSkinTags::Floor()), builtIn.GetColor(SceneSkinTags::Floor()));
  }
}

}  // namespace
