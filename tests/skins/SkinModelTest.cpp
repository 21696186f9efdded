/*
 * Checks the plain data behind skins: tags compared by name, containers that list them, and skins
 * that hold a value for each tag. No scene is needed, since the fixture's free functions build the
 * data: Tags() gives the shape and Numbered(i) fills it with colours computed from i. The tests
 * then look up, blend and reshape these skins.
 */
#include <gtest/gtest.h>

#include "skins/SkinsFixture.h"

namespace {

using namespace skins_testing;
using engine::Color;

// Compares channel by channel, because blended floats may be off in the last digits; `what` names
// the colour in the failure output.
void ExpectNear(const Color& actual, const Color& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

TEST(SkinTagTest, TagsAreTheSameKeyWhenTheirNamesAre) {
  // The type takes no part in equality: a colour tag and a gradient tag named "Score" are equal.
  EXPECT_EQ(SkinTag("Score", SkinTag::SkinTagType::Color),
            SkinTag("Score", SkinTag::SkinTagType::Gradient));
  EXPECT_EQ(SkinTag::NotSetColor, SkinTag::NotSetSprite);
  EXPECT_FALSE(SkinTag("Score", SkinTag::SkinTagType::Color) == Sky());
  // The id is the name's, the same in every run: stored skins carry it.
  EXPECT_EQ(Sky().Id(), SkinTag::IdOf("Sky"));
  EXPECT_EQ(SkinTag::GradientBackground.ToString(), "Gradient Background");
  EXPECT_EQ(SkinTag("Already Spaced", SkinTag::SkinTagType::Color).ToString(), "Already Spaced");
  EXPECT_EQ(SkinTag("", SkinTag::SkinTagType::Color).ToString(), "");
}

TEST(SkinTagTest, AContainerFindsTagsAfterItsPlaceholder) {
  const SkinsTagManager tags = Tags();
  const auto& colours = tags.ColorSkinTagsContainer();
  // Index 0 is the placeholder, Sky is 1 and Rim 2, which makes up the three entries counted
  // below.
  EXPECT_EQ(colours.FindIndex(Rim()), 2u);
  // Absent reads as the placeholder's place.
  EXPECT_EQ(colours.FindIndex(Fog()), 0u);
  Hypercasual::Core::SkinsTagsContainer container = colours;
  // Rim is already listed, so adding it again leaves the size at 3, and one Remove is enough to
  // take it out.
  container.Add(Rim(), true);
  EXPECT_EQ(container.SkinTags().size(), 3u);
  EXPECT_TRUE(container.Remove(Rim()));
  EXPECT_FALSE(container.Remove(Rim()));
}

TEST(SkinTest, AMissingTagReadsAsItsDefaultAndSettingItChangesNothing) {
  Skin skin = Numbered(3);
  const SkinTag absent("Absent", SkinTag::SkinTagType::Color);
  EXPECT_EQ(skin.GetColor(absent), Color::Clear());
  EXPECT_EQ(skin.GetGradient(absent), Skin::s_defaultGradient);
  EXPECT_FALSE(skin.GetSprite(absent));
  const Skin before = skin;
  skin.SetColor(absent, Color::Black());
  EXPECT_EQ(skin, before);
  skin.SetColor(Rim(), Color::Black());
  EXPECT_EQ(skin.GetColor(Rim()), Color::Black());
}

TEST(SkinTest, ABlendGoesFromTheLeftSkinToTheRightOneAndStaysWithinThem) {
  const Skin left = Numbered(0);
  const Skin right = Numbered(8);
  const SkinsTagManager tags = Tags();
  struct Case {
    float t;
    float expectedT;  // where the blend should land
  };
  // Beyond 0 to 1 the blend holds at the nearer end. Sky's red is 0 on the left and 0.8 on the
  // right, so 0.5 gives 0.4 and 1.7 still gives 0.8.
  for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.7f, 1.0f},
                        Case{-2.0f, 0.0f}}) {
    SCOPED_TRACE(c.t);
    const Skin blended = Skin::Lerp(left, right, c.t, &tags);
    ASSERT_EQ(blended.Colors.size(), 2u);
    ExpectNear(blended.GetColor(Sky()),
               Color::Lerp(left.GetColor(Sky()), right.GetColor(Sky()), c.expectedT), "sky");
    ExpectNear(blended.GetColor(Rim()),
               Color::Lerp(left.GetColor(Rim()), right.GetColor(Rim()), c.expectedT), "rim");
    // The gradient is sampled at six keys, each blended.
    const auto& keys = blended.GetGradient(Fog()).ColorKeys();
    ASSERT_EQ(keys.size(), 6u);
    // The spacing is uneven: after 0 comes 2/6, with no key at 1/6.
    const float times[] = {0.0f, 2.0f / 6, 3.0f / 6, 4.0f / 6, 5.0f / 6, 1.0f};
    for (std::size_t k = 0; k < keys.size(); ++k) {
      EXPECT_NEAR(keys[k].time, times[k], 1e-6f);
      ExpectNear(keys[k].color,
                 Color::Lerp(left.GetGradient(Fog()).Evaluate(times[k]),
                             right.GetGradient(Fog()).Evaluate(times[k]), c.expectedT),
                 "fog key");
    }
    for (const auto& sprite : blended.Sprites)
      EXPECT_FALSE(sprite.sprite);
  }
}

TEST(SkinTest, ABlendOfSkinsOfDifferentShapesStopsAtTheShorterList) {
  Skin left = Numbered(1);
  Skin right = Numbered(9);
  right.Colors.pop_back();
  const Skin blended = Skin::Lerp(left, right, 0.5f);
  ASSERT_EQ(blended.Colors.size(), 1u);
  EXPECT_EQ(blended.Colors[0].skinTag, Sky());
}

TEST(SkinTest, ReshapingKeepsListedEntriesAddsMissingOnesAndDropsTheRest) {
  Skin skin = Numbered(2);
  const engine::Color rim = skin.GetColor(Rim());
  const SkinTag sea("Sea", SkinTag::SkinTagType::Color);
  // The new list sets the order too: Sea comes first and starts white, Rim keeps its (1, 0.2, 0),
  // and Sky and the gradient go because the list doesn't name them.
  skin.UpdateSkin(SkinsTagManager::Of({sea, Rim()}));
  ASSERT_EQ(skin.Colors.size(), 2u);
  EXPECT_EQ(skin.Colors[0].skinTag, sea);
  EXPECT_EQ(skin.Colors[0].color, Color::White());
  EXPECT_EQ(skin.Colors[1].color, rim);
  EXPECT_TRUE(skin.Gradients.empty());
}

}  // namespace
