/*
 * Runs a localization manager over table files the tests write themselves and checks the texts and
 * fonts it gives out. The scene's language picks the table, or a debug language does in a
 * development build; English covers a table or single text that cannot be used, and built-in texts
 * cover English. The first load waits for a frame, so fonts, debug language and subscriptions are
 * set between StartScene() and Step(). Trouble shows only in the log, which is why many tests
 * count captured lines.
 */
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "ui/LocalizationFixture.h"
#include "ui/LocalizationManager.h"

namespace {

using localization_testing::kEnglish;
using localization_testing::kFrench;
using localization_testing::LocalizationFixture;

// The first flag stands for the universal font, the second for the outline.
constexpr LabelFont kLatinOutlined{false, true};
constexpr LabelFont kUniversalOutlined{true, true};
constexpr LabelFont kUniversalPlain{true, false};

// Counts the lines that contain the fragment, each line once however often it occurs there.
// Comparing the count with 1 is how the tests show that something was reported and not repeated.
std::size_t LinesWith(const engine::ScopedLogCapture& log, const std::string& fragment) {
  const auto lines = log.Lines();
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

using LocalizationManagerTest = LocalizationFixture;

// Which table the texts come from and which fonts the labels get, by the language the game runs
// in and the tables that exist.
TEST_F(LocalizationManagerTest, PicksTheTableAndFontsOfTheLanguage) {
  struct Case {
    std::string language;
    bool frenchTable;
    std::string tableLanguage;
    std::string level;
    bool universal;
  };
  const Case cases[] = {
      {"English", true, "English", "Level", false},
      {"French", true, "French", "Niveau", true},
      // No table of its own: English texts, but still the fonts that can draw the language.
      {"Japanese", true, "English", "Level", true},
      {"French", false, "English", "Level", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language + (c.frenchTable ? " with" : " without") + " a French table");
    WriteTable("English", kEnglish);
    if (c.frenchTable) {
      WriteTable("French", kFrench);
    } else {
      // The cases share one assets folder, so the French table from the earlier rows is still
      // there and has to be removed.
      std::filesystem::remove(TablePath("French"));
    }
    // StartScene() destroys the scene of the pass before, and its manager with it, so the
    // reference is taken anew in each pass.
    LocalizationManager& manager = StartScene(c.language);
    // The scene's own font for English labels, which English keeps.
    manager.SetFont(kLatinOutlined);
    EXPECT_FALSE(manager.LanguageIsLoad());
    EXPECT_EQ(manager.GetText("Generic.Level"), "");
    Step();
    ASSERT_TRUE(manager.LanguageIsLoad());
    EXPECT_EQ(manager.CurrentLanguage(), c.language);
    EXPECT_EQ(manager.TableLanguage(), c.tableLanguage);
    EXPECT_EQ(manager.GetText("Generic.Level"), c.level);
    ASSERT_TRUE(manager.Font().has_value());
    // The font set above survives only for English. For the other languages the load replaces it
    // with the universal one, even where the texts themselves come from the English table.
    EXPECT_EQ(*manager.Font(), c.universal ? kUniversalOutlined : kLatinOutlined);
    if (c.universal) {
      EXPECT_EQ(manager.FontWithoutOutline(), kUniversalPlain);
    }
  }
}

TEST_F(LocalizationManagerTest, DebugLanguageOnlyInADevelopmentBuild) {
  WriteTable("English", kEnglish);
  WriteTable("French", kFrench);
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development ? "development build" : "release build");
    LocalizationManager& manager = StartScene("English");
    // All three settings must be in place before Step(), because the load in that frame acts on
    // them. The release build is given the same debug language and still shows the English text.
    manager.SetDebugLanguage("French");
    manager.SetUseDebugLanguage(true);
    manager.SetDevelopmentBuild(development);
    Step();
    EXPECT_EQ(manager.GetText("Win.Next"), development ? "Suivant" : "Next");
  }
}

TEST_F(LocalizationManagerTest, AnnouncesEveryLoadAndAReloadSwitchesLanguage) {
  WriteTable("English", kEnglish);
  WriteTable("French", kFrench);
  LocalizationManager& manager = StartScene("English");
  std::vector<std::string> seen;
  // Reads a text from inside the event, so what is collected shows that the new table is already
  // in use when subscribers are told.
  manager.OnLoadLanguage.SubscribeForever([&] { seen.push_back(manager.GetText("Generic.Best")); });
  // Three frames but one entry: the load happens once, not on each frame.
  Step(3);
  EXPECT_EQ(seen, std::vector<std::string>{"Best"});

  manager.SetDebugLanguage("French");
  // Loads within the call, with no frame in between, so the next check already sees the French
  // text.
  manager.TestdDebugLanguage();
  EXPECT_EQ(seen, (std::vector<std::string>{"Best", "Record"}));
  EXPECT_EQ(manager.Font(), kUniversalOutlined);
  // And back: English gets the scene's fonts (none) again.
  manager.SetDebugLanguage("English");
  manager.TestdDebugLanguage();
  EXPECT_EQ(seen.back(), "Best");
  EXPECT_FALSE(manager.Font().has_value());
}

// A translation that lacks a text, leaves it null, or changes its format fields shows the
// English text; a key in no table reads as "" and is reported once.
TEST_F(LocalizationManagerTest, TextsATranslationLacksFallBackToEnglish) {
  WriteTable("English", kEnglish);
  WriteTable("French", R"({
    "Generic.Level": "Niveau",
    "Generic.Best": null,
    "NoAds.AdsWatched": "{0} pubs vues"
  })");
  engine::ScopedLogCapture log;
  LocalizationManager& manager = StartScene("French");
  Step();
  EXPECT_EQ(manager.GetText("Generic.Level"), "Niveau");
  EXPECT_EQ(manager.GetText("Generic.Best"), "Best");
  EXPECT_EQ(manager.GetText("Win.Next"), "Next");
  // The translation has only {0} where English has {0} and {1}, so the whole English text is used
  // and both values appear.
  EXPECT_EQ(manager.Format("NoAds.AdsWatched", 3, 8), "3/8 Ads Watched");
  // The two are the null "Generic.Best" and the absent "Win.Next". The text with different fields
  // is present, so it is not counted here but reported on a line of its own.
  EXPECT_EQ(LinesWith(log, "lacks 2 text(s)"), 1u);
  EXPECT_EQ(LinesWith(log, "other format fields"), 1u);

  EXPECT_EQ(manager.GetText("Nowhere.Key"), "");
  EXPECT_EQ(manager.GetText("Nowhere.Key"), "");
  EXPECT_EQ(LinesWith(log, "'Nowhere.Key'"), 1u);
}

TEST_F(LocalizationManagerTest, FormatFillsFieldsAndSurvivesTextsThatDoNotFormat) {
  WriteTable("English", R"({
    "NoAds.AdsWatched": "{0}/{1} Ads Watched",
    "Broken.Open": "Level {0",
    "Literal.Braces": "{{0}} is {0}"
  })");
  engine::ScopedLogCapture log;
  LocalizationManager& manager = StartScene("English");
  Step();
  EXPECT_EQ(manager.Format("NoAds.AdsWatched", 2, 4), "2/4 Ads Watched");
  // Doubled braces are literal: "{{0}}" comes out as "{0}", and only the single-braced field takes
  // the 7.
  EXPECT_EQ(manager.Format("Literal.Braces", 7), "{0} is 7");
  // Too few values, or a text that is no format: the text as written, never a throw.
  EXPECT_EQ(manager.Format("NoAds.AdsWatched", 2), "{0}/{1} Ads Watched");
  EXPECT_EQ(manager.Format("Broken.Open", 5), "Level {0");
  // Asked a second time on purpose: the text comes back again, but the log must still hold one
  // line about it.
  EXPECT_EQ(manager.Format("Broken.Open", 5), "Level {0");
  EXPECT_EQ(LinesWith(log, "'Broken.Open' does not format"), 1u);
  EXPECT_EQ(manager.Format("Nowhere.Key", 1), "");
}

// A table that cannot be used is reported once, naming its file and why, however often it is
// asked for; English stands in and the game goes on.
TEST_F(LocalizationManagerTest, AMalformedTableIsReportedOnceAndEnglishStandsIn) {
  struct Case {
    std::string name;
    std::string text;
    std::string reason;
  };
  // The last row is well-formed JSON, 200 arrays inside one another, so it is the depth itself
  // that is refused.
  const Case cases[] = {
      {"not JSON", R"({"Generic.Level": "Niveau",)", "not valid JSON"},
      {"an array", R"(["Niveau"])", "an array, not an object of texts"},
      {"a text", R"("Niveau")", "a string, not an object of texts"},
      {"too deep", std::string(200, '[') + std::string(200, ']'), "levels deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTable("English", kEnglish);
    WriteTable("French", c.text);
    engine::ScopedLogCapture log;
    LocalizationManager& manager = StartScene("French");
    manager.SetDebugLanguage("French");
    Step();
    // The count after the first load is the baseline. The two reloads below read the same damaged
    // table, and the count must not grow.
    const std::size_t named = LinesWith(log, TablePath("French"));
    EXPECT_GE(named, 1u);
    manager.TestdDebugLanguage();
    manager.TestdDebugLanguage();
    EXPECT_EQ(manager.TableLanguage(), "English");
    EXPECT_EQ(manager.GetText("Generic.Level"), "Level");
    EXPECT_EQ(manager.Font(), kUniversalOutlined);
    EXPECT_EQ(LinesWith(log, TablePath("French")), named);
    EXPECT_EQ(LinesWith(log, c.reason), 1u);
  }
}

TEST_F(LocalizationManagerTest, MembersThatAreNotTextsAreLeftOutAndReported) {
  WriteTable("English", kEnglish);
  WriteTable("French",
             R"({"Generic.Level": 3, "Generic.Best": ["Record"], "Win.Next": "Suivant"})");
  engine::ScopedLogCapture log;
  LocalizationManager& manager = StartScene("French");
  Step();
  // One usable text is enough for the table to stay French; the two rejected members fall back to
  // English one by one.
  EXPECT_EQ(manager.TableLanguage(), "French");
  EXPECT_EQ(manager.GetText("Win.Next"), "Suivant");
  EXPECT_EQ(manager.GetText("Generic.Level"), "Level");
  EXPECT_EQ(manager.GetText("Generic.Best"), "Best");
  EXPECT_EQ(LinesWith(log, "'Generic.Level' holds a number, not a text"), 1u);
  EXPECT_EQ(LinesWith(log, "'Generic.Best' holds an array, not a text"), 1u);
}

// A damaged table is named with the reason. English stands in for a translation, and the
// built-in English texts for the English table, so the screens still read.
TEST_F(LocalizationManagerTest, DamagedTablesAreNamedAndEnglishOrTheBuiltInTextsStandIn) {
  struct Case {
    const char* language;
    const char* text;  // nullptr: no file
    const char* reason;
    const char* level;  // what "Generic.Level" reads
  };
  const Case cases[] = {
      {"English", nullptr, "no English table", "Level"},
      {"English", "{ broken", "cannot be used", "Level"},
      {"English", "{}", "holds no texts", "Level"},
      {"English", "[]", "an array, not an object of texts", "Level"},
      {"English", "null", "a null, not an object of texts", "Level"},
      {"English", R"({"Generic.Level": 5, "Win.Next": null})", "holds no texts", "Level"},
      {"English", R"({"Generic.Level": "Lvl"})", "lacks 'Win.Next'", "Lvl"},
      {"French", "{}", "holds no texts", "Level"},
      {"French", "[]", "an array, not an object of texts", "Level"},
      {"French", "null", "a null, not an object of texts", "Level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + (c.text ? c.text : "no file"));
    // Each row starts from a sound English table and no French one. The row's own text then
    // overwrites or adds a table, and a row without text takes the file away.
    std::filesystem::remove(TablePath("English"));
    std::filesystem::remove(TablePath("French"));
    WriteTable("English", kEnglish);
    if (c.text) {
      WriteTable(c.language, c.text);
    } else {
      std::filesystem::remove(TablePath(c.language));
    }
    engine::ScopedLogCapture log;
    LocalizationManager& manager = StartScene(c.language);
    int loads = 0;
    // A load that had to fall back is still announced, and exactly once.
    manager.OnLoadLanguage.SubscribeForever([&] { ++loads; });
    Step();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(manager.GetText("Generic.Level"), c.level);
    EXPECT_EQ(manager.GetText("Win.Next"), "Next");
    // None of the tables written here holds "Start.BestScore", so this text can come only from the
    // built-in ones, even when the English table is sound.
    EXPECT_EQ(manager.Format("Start.BestScore", 12), "Best: 12");
    // The path and the reason must stand on the same line; finding them on two different lines
    // does not count.
    bool named = false;
    for (const std::string& line : log.Lines())
      named = named || (line.find(TablePath(c.language)) != std::string::npos &&
                        line.find(c.reason) != std::string::npos);
    EXPECT_TRUE(named) << "no line naming " << TablePath(c.language) << " and " << c.reason;
  }
}

// A language name that would leave the tables' folder is refused like a missing table.
TEST_F(LocalizationManagerTest, ALanguageNameCannotReachOutsideTheTables) {
  WriteTable("English", kEnglish);
  // The name has a dot, so it is used as it stands and the file lands beside the Localization
  // folder. It really exists where "../Secret" would lead, so falling back to English shows a
  // refusal and not just a missing file.
  WriteTable("../Secret.json", R"({"Generic.Level": "leaked"})");
  LocalizationManager& manager = StartScene("../Secret");
  Step();
  EXPECT_EQ(manager.TableLanguage(), "English");
  EXPECT_EQ(manager.GetText("Generic.Level"), "Level");
}

}  // namespace
