// The tables the game ships: complete, alike in their format fields, and loaded without a word
// of complaint.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "ui/BuiltInEnglish.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationTable.h"

namespace {

// Kept by hand: the loops below check just the languages named here, so a new table needs its
// entry. English is listed too and is compared with itself, which still tests it for empty texts.
const std::vector<std::string> kLanguages = {
    "English", "French",  "German",   "Spanish", "Portuguese",        "Italian",
    "Russian", "Turkish", "Japanese", "Korean",  "ChineseSimplified",
};

// A failed read is recorded without stopping the test, and the caller gets an empty table. ASSERT
// macros can't be used here, since they return void and this function returns a value.
LocalizationTable Read(const engine::Resources& assets, const std::string& language) {
  const auto json = assets.ReadJson("Localization/" + language);
  if (!json) {
    ADD_FAILURE() << "no readable table for " << language;
    return {};
  }
  std::string whyNot;
  auto table = LocalizationTable::FromJson(*json, whyNot);
  if (!table) {
    ADD_FAILURE() << language << ": " << whyNot;
    return {};
  }
  // A table can parse and still have turned entries down, so each complaint becomes a failure of
  // its own.
  for (const std::string& problem : table->Rejected())
    ADD_FAILURE() << language << ": " << problem;
  return *table;
}

// The texts kept in the code for a damaged English table are the shipped ones.
TEST(ShippedTablesTest, TheBuiltInEnglishTextsAreTheShippedOnes) {
  const engine::Resources assets(engine::Resources::DefaultRoot());
  const LocalizationTable shipped = Read(assets, "English");
  const LocalizationTable builtIn = BuiltInEnglish::Table();
  // This has to stop the test on a mismatch: the loop dereferences both Find results, which is
  // sound when the two tables hold the same keys.
  ASSERT_EQ(builtIn.Keys(), shipped.Keys());
  for (const std::string& key : shipped.Keys())
    EXPECT_EQ(*builtIn.Find(key), *shipped.Find(key)) << key;
}

TEST(ShippedTablesTest, EveryTableHasTheEnglishKeysWithTheSameFormatFields) {
  const engine::Resources assets(engine::Resources::DefaultRoot());
  const LocalizationTable english = Read(assets, "English");
  // The keys the game's screens format or look up by name.
  for (const char* key :
       {"Generic.Level", "Generic.Best", "Generic.Complete", "Start.BestScore", "Shop.LevelShort",
        "NoAds.AdsWatched", "NoAds.RewardSmall", "NoAds.RewardMedium", "NoAds.RewardLarge"}) {
    // Comparing the tables with one another would miss a key gone from all of them, so these are
    // asked for outright.
    EXPECT_TRUE(english.Contains(key)) << key;
  }
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(language);
    const LocalizationTable table = Read(assets, language);
    EXPECT_EQ(table.Keys(), english.Keys());
    for (const std::string& key : english.Keys()) {
      const std::string* text = table.Find(key);
      if (!text) continue;  // reported by the key comparison
      EXPECT_FALSE(text->empty()) << key;
      EXPECT_EQ(LocalizationTable::Placeholders(*text),
                LocalizationTable::Placeholders(*english.Find(key)))
          << key << ": " << *text;
    }
  }
}

TEST(ShippedTablesTest, EveryLanguageLoadsItsOwnTableSilently) {
  for (const std::string& language : kLanguages) {
    SCOPED_TRACE(language);
    // Declared before the scene, so that messages from building it count as well as those from the
    // frame.
    engine::ScopedLogCapture log;
    engine::SceneConfig config;
    config.language = language;
    engine::Scene scene(std::move(config));
    auto& manager = scene.CreateObject("Localization").AddComponent<LocalizationManager>();
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(manager.TableLanguage(), language);
    // Every listed language but English is expected to bring a font: French must have one, English
    // none.
    EXPECT_EQ(manager.Font().has_value(), language != "English");
    EXPECT_FALSE(manager.Format("NoAds.AdsWatched", 3, 8).empty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
  }
}

}  // namespace
