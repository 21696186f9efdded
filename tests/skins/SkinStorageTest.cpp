/*
 * Saves skins as JSON text in the scene's settings and checks what comes back, whole or damaged.
 * The custom set lives under "Skin i" with "SkinCount", the shipped set under the same keys with
 * "Default" in front. The serialize manager copies between those keys and the skins manager's
 * list, so the tests overwrite that list between saving and loading to tell stored skins from
 * those already in memory.
 */
#include <string>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "skins/SkinJson.h"
#include "skins/SkinsFixture.h"
#include "skins/SkinsSerializeManager.h"

namespace {

using namespace skins_testing;
using Hypercasual::Core::SkinJson;
using Hypercasual::Core::SkinsSerializeManager;

class SkinStorageTest : public SkinsFixture {
 protected:
  void SetUp() override { Make(3); }

  // Also called after Restart(), so that `skins` and `storage` point at the new managers. The step
  // starts them.
  void Make(int skinCount) {
    AddManagers(skinCount);
    storage = &Create("Storage").AddComponent<SkinsSerializeManager>();
    Step();
  }

  engine::SettingsStore& Store() { return GetScene().Settings(); }

  SkinsSerializeManager* storage = nullptr;
};

TEST_F(SkinStorageTest, SavedSkinsAreStoredUnderTheirKeysAndReadBackWhole) {
  // A gradient of its own mode and alpha keys, so every field goes through the text.
  skins->skins[1].SetGradient(
      Fog(), engine::Gradient({{{0.1f, 0.2f, 0.3f, 1}, 0.0f}, {{0.9f, 0.8f, 0.7f, 1}, 0.4f}},
                              {{0.5f, 0.0f}, {1.0f, 1.0f}}, engine::GradientMode::Fixed));
  storage->SaveCurrentSkins();
  for (const char* key : {"Skin 0", "Skin 1", "Skin 2"})
    EXPECT_TRUE(Store().HasKey(key)) << key;
  EXPECT_EQ(Store().GetInt("SkinCount"), 3);
  EXPECT_FALSE(Store().HasKey("DefaultSkinCount"));

  const std::vector<Skin> saved = skins->skins;
  // With one unrelated skin in the list, the three compared below must come from the store.
  skins->skins = {Numbered(7)};
  storage->LoadSkins(false);
  ASSERT_EQ(skins->skins.size(), 3u);
  for (std::size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(skins->skins[i], saved[i]) << i;
    EXPECT_EQ(skins->skins[i].Name(), "Skin " + std::to_string(i));
  }
}

TEST_F(SkinStorageTest, TheDefaultSetIsStoredOnceAndResetsTheCatalogue) {
  storage->TryToSerializeDefaultSkins();
  EXPECT_EQ(Store().GetInt("DefaultSkinCount"), 3);
  EXPECT_TRUE(Store().HasKey("DefaultSkin 2"));
  const Skin shipped = skins->skins[1];
  skins->skins[1] = Numbered(9);
  storage->TryToSerializeDefaultSkins();  // already there: not overwritten
  // The current set now has Numbered(9) at index 1, so getting the shipped skin back shows that
  // the reset reads the default set and that the second call above left it alone.
  storage->SaveCurrentSkins();
  storage->ResetSkin(1);
  EXPECT_EQ(skins->skins[1], shipped);

  skins->skins[0] = Numbered(8);
  storage->ResetSkins();
  EXPECT_EQ(skins->skins[0], Numbered(0));
  EXPECT_EQ(Store().GetInt("SkinCount"), 0);
  EXPECT_FALSE(storage->AreSkinsSet(false));
}

// Damaged entries read as the shipped skins, each with a line naming the key.
TEST_F(SkinStorageTest, DamagedStoredSkinsReadAsTheShippedOnes) {
  struct Case {
    const char* what;
    void (*damage)(engine::SettingsStore&);
    const char* logged;
    int damagedIndex;  // -1: the whole set is refused
  };
  // Damage to one skin costs only that skin, but a count that can't be used refuses the whole set.
  // A count of 5 with three skins stored fails at the first gap, "Skin 3".
  const Case cases[] = {
      {"a number for a skin", [](engine::SettingsStore& s) { s.SetInt("Skin 1", 5); },
       "\"Skin 1\" is not text", 1},
      {"garbage text", [](engine::SettingsStore& s) { s.SetString("Skin 1", "{\"Colors\": [1,"); },
       "\"Skin 1\" is not JSON", 1},
      {"a colour of the wrong type",
       [](engine::SettingsStore& s) {
         // Sky's real id is spliced in, so the tag itself is valid and "red" is the part that
         // can't be read.
         s.SetString("Skin 2", R"({"Colors": [{"SkinTag": {"name": "Sky", "id": )" +
                                   std::to_string(Sky().Id()) +
                                   R"(, "skinTagType": 1}, "Color": "red"}], "Gradients": [],
                                   "Sprites": []})");
       },
       "\"Skin 2\" is not a skin", 2},
      {"a count beyond the stored skins",
       [](engine::SettingsStore& s) { s.SetInt("SkinCount", 5); }, "\"Skin 3\" is not stored", -1},
      {"a count of text", [](engine::SettingsStore& s) { s.SetString("SkinCount", "three"); },
       "\"SkinCount\" holds no count", -1},
      {"a negative count", [](engine::SettingsStore& s) { s.SetInt("SkinCount", -2); },
       "\"SkinCount\" holds no count", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    Make(3);
    // A stored custom set that differs from the shipped one.
    const std::vector<Skin> shipped = skins->skins;
    skins->skins = {Numbered(5), Numbered(6), Numbered(7)};
    storage->SaveCurrentSkins();
    // The shipped skins must be back in the list before loading: no default set is stored here, so
    // a refused entry keeps what the list holds.
    skins->skins = shipped;
    c.damage(Store());

    engine::ScopedLogCapture log;
    storage->TryToLoadSkins(false);
    EXPECT_TRUE(log.Contains(c.logged));
    ASSERT_EQ(skins->skins.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      // With skin 1 damaged, the expected sky reds are 0.5, 0.1 and 0.7; with the whole set
      // refused they are 0, 0.1 and 0.2.
      const bool shippedStays = c.damagedIndex < 0 || i == c.damagedIndex;
      EXPECT_EQ(skins->skins[static_cast<std::size_t>(i)].GetColor(Sky()),
                (shippedStays ? shipped
                              : std::vector<Skin>{Numbered(5), Numbered(6),
                                                  Numbered(7)})[static_cast<std::size_t>(i)]
                    .GetColor(Sky()))
          << "skin " << i;
    }
  }
}

TEST(SkinJsonTest, AStoredSkinWithATagWhoseIdIsNotItsNamesIsRefused) {
  Skin skin = Numbered(1);
  std::string text = SkinJson::Write(skin);
  // Reading the untouched text first shows that the later refusal comes from the changed id alone.
  ASSERT_TRUE(SkinJson::Read(text, "test"));
  const std::string id = std::to_string(Sky().Id());
  text.replace(text.find(id), id.size(), "12");
  engine::ScopedLogCapture log;
  EXPECT_FALSE(SkinJson::Read(text, "test"));
  EXPECT_TRUE(log.Contains("the id of tag \"Sky\""));
}

}  // namespace
