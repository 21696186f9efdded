/*
 * Tests how world labels become textured quads, from the label's own settings through layout and
 * packing to the vertices handed to a renderer. The fixture creates labels in a scene and passes
 * them to a WorldTextBatch, which packs each text's picture into its atlas and emits six vertices
 * per visible label. The batch and its atlas live as long as the fixture, so pages filled by one
 * Build are still there for the next. The atlas is also tested alone, with plain coloured
 * pictures, and no test here needs a window.
 */
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/render/WorldTextAtlas.h"
#include "platform/render/WorldTextBatch.h"
#include "platform/scene/Transform.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneFixture.h"

namespace {

using engine::Image;
using engine::WorldText;
using engine::WorldTextAtlas;
using engine::WorldTextBatch;

class WorldTextTest : public testing_support::SceneFixture {
 protected:
  // The label belongs to the scene object made for it; the reference is only good while that
  // object lives.
  WorldText& Label(const std::string& text, const glm::vec3& at = glm::vec3(0.0f),
                   float height = 0.5f) {
    auto& o = Create(text.empty() ? "empty" : text);
    o.GetTransform().SetPosition(at);
    auto& label = o.AddComponent<WorldText>();
    label.SetText(text);
    label.SetHeight(height);
    return label;
  }
  // Each call passes a new frame number, so every Build counts as a frame of its own. The test
  // that fills the pages relies on this to make earlier texts old.
  void Build(const std::vector<const WorldText*>& texts) { batch_.Build(texts, fonts_, ++frame_); }

  engine::FontLibrary fonts_;
  WorldTextBatch batch_;
  std::uint64_t frame_ = 0;
};

// The quad is the laid-out text's picture, scaled so that a line is the label's height in
// metres, and centred on the label's position.
TEST_F(WorldTextTest, ALabelIsItsGlyphsWidthAndLineHeightCentredOnItsPosition) {
  ASSERT_TRUE(fonts_.Has(engine::FontFace::SansBold)) << "fonts-dejavu-core is needed";
  struct Case {
    std::string text;
    float height;
    float outline;
    float scale;  // the object's
  };
  const std::vector<Case> cases = {
      {"x1.5", 0.5f, 0.0f, 1.0f},
      {"x11.0", 0.5f, 0.0f, 1.0f},
      {"x4", 0.3f, 0.1f, 1.0f},
      {"Player Name", 1.0f, 0.0f, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Restart();
    const glm::vec3 at(1.0f, 2.0f, 3.0f);
    WorldText& label = Label(c.text, at, c.height);
    label.SetBold(true);
    label.SetOutlineWidth(c.outline);
    label.GetTransform().SetLocalScale(glm::vec3(c.scale));
    Build({&label});

    const engine::TextLayout layout = fonts_.Layout(c.text, WorldTextBatch::StyleOf(label));
    ASSERT_GT(layout.width, 0);
    // A line of text is height times scale metres tall. With a height of 1 and a scale of 2, a
    // line of 50 pixels would give 0.04 metres per pixel.
    const float metresPerPixel = c.height * c.scale / static_cast<float>(layout.lineHeight);
    const int o = layout.style.outlinePixels;
    // The outline is set as a fraction of the glyph size and rounded to whole pixels.
    EXPECT_EQ(o, static_cast<int>(std::lround(c.outline * WorldTextBatch::kPixelSize)));

    const auto& vertices = batch_.Vertices();
    ASSERT_EQ(vertices.size(), 6u);
    // Starts inside out, so the first vertex replaces both bounds.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const auto& v : vertices) {
      // All six corners share the label's position as anchor; the quad's extent is in the offsets
      // alone.
      EXPECT_EQ(v.anchor, at);
      low = glm::min(low, v.offset);
      high = glm::max(high, v.offset);
    }
    // The outline adds its width on both sides of the text, hence twice.
    EXPECT_NEAR(high.x - low.x, static_cast<float>(layout.width + 2 * o) * metresPerPixel, 1e-4f);
    EXPECT_NEAR(high.y - low.y, static_cast<float>(layout.height + 2 * o) * metresPerPixel, 1e-4f);
    EXPECT_NEAR(low.x, -high.x, 1e-5f);
    EXPECT_NEAR(low.y, -high.y, 1e-5f);
  }
  // More glyphs, a wider label.
  Restart();
  WorldText& narrow = Label("x1.5");
  Build({&narrow});
  // Vertex 1 lies on the quad's right edge, and as the quad is centred its offset is half the
  // width. The value is copied because the next Build replaces the vertices.
  const float narrowWidth = batch_.Vertices()[1].offset.x;
  WorldText& wide = Label("x11.5");
  Build({&wide});
  EXPECT_GT(batch_.Vertices()[1].offset.x, narrowWidth);
}

// Forty-one cups of twenty-one distinct texts, in two fonts: one draw, each text packed once,
// and the quads cut from distinct places of the page.
TEST_F(WorldTextTest, ManyLabelsOfSeveralFontsShareOneDrawAndEachTextIsPackedOnce) {
  std::vector<const WorldText*> texts;
  std::vector<std::string> distinct;
  for (int i = 0; i <= 40; ++i) {
    // Counts 0 to 20 and back to 0, so labels i and 40 - i share a text: i = 5 and i = 35 both
    // give "x7". Boldness also follows step, so such a pair shares its font too and there are 21
    // distinct pictures.
    const int step = i <= 20 ? i : 40 - i;
    const std::string text = "x" + std::to_string(2 + step);
    WorldText& label = Label(text, {0.0f, static_cast<float>(i), 10.0f});
    label.SetBold(step % 2 == 0);
    texts.push_back(&label);
    // The suffix stands for the font, since the same text in regular and bold would be two
    // pictures.
    if (std::find(distinct.begin(), distinct.end(), text + (step % 2 ? "r" : "b")) ==
        distinct.end())
      distinct.push_back(text + (step % 2 ? "r" : "b"));
  }
  // Not shown: no text, disabled, inactive.
  texts.push_back(&Label(""));
  WorldText& off = Label("off");
  off.SetEnabled(false);
  texts.push_back(&off);
  WorldText& hidden = Label("hidden");
  hidden.Object().SetActive(false);
  texts.push_back(&hidden);
  Build(texts);

  ASSERT_EQ(batch_.Draws().size(), 1u);
  EXPECT_EQ(batch_.Draws()[0].count, 41u * 6u);
  EXPECT_EQ(batch_.Vertices().size(), 41u * 6u);
  // Labels with no text, disabled or on an inactive object must not take up atlas space either.
  EXPECT_EQ(batch_.Atlas().Count(), distinct.size());
  // The same text at two heights is one picture drawn at two sizes.
  EXPECT_EQ(batch_.Vertices()[0].uv, batch_.Vertices()[40 * 6].uv);
  EXPECT_NE(batch_.Vertices()[0].uv, batch_.Vertices()[6].uv);

  // Built again next frame, nothing new is packed.
  const auto version = batch_.Atlas().Pages()[0].version;
  Build(texts);
  EXPECT_EQ(batch_.Atlas().Pages()[0].version, version);
  EXPECT_EQ(batch_.Draws().size(), 1u);
}

TEST_F(WorldTextTest, WhenThePagesAreFullOfOldTextsTheyStartAgainWithTheFramesOwn) {
  // Big texts, a few to a page: earlier frames fill every page.
  auto big = [&](int i) -> WorldText& { return Label("WIDE LABEL NUMBER " + std::to_string(i)); };
  // One label per Build leaves all earlier texts out of the current frame. The limit of 200 only
  // stops the loop if the pages never fill; the assertion after it then fails.
  for (int i = 0; i < 200 && batch_.Atlas().Pages().size() < WorldTextAtlas::kMaxPages; ++i) {
    const WorldText& label = big(i);
    Build({&label});
  }
  ASSERT_EQ(batch_.Atlas().Pages().size(), static_cast<std::size_t>(WorldTextAtlas::kMaxPages));
  std::vector<const WorldText*> frame;
  for (int i = 0; i < 200; ++i) {
    // Numbers from 1000 up keep these texts different from the ones already packed.
    frame.push_back(&big(1000 + i));
    Build(frame);
    // Must hold in the very Build that restarts the pages: labels placed before the restart still
    // need their quads.
    ASSERT_EQ(batch_.Vertices().size(), frame.size() * 6) << "with " << frame.size();
    // While old texts remain, the atlas holds more than this frame's labels. The counts meet only
    // once the old ones are gone.
    if (batch_.Atlas().Count() == frame.size()) break;  // the pages were started again
  }
  EXPECT_EQ(batch_.Atlas().Count(), frame.size());
}

// A text wider than a page is refused once, with a log line, and costs the others nothing.
TEST_F(WorldTextTest, ATextTooLargeForAPageIsLeftOutOnce) {
  WorldText& small = Label("x2");
  WorldText& huge = Label(std::string(60, 'W'));
  const engine::ScopedLogCapture log;
  Build({&small, &huge});
  EXPECT_TRUE(log.Contains("too large to draw"));
  EXPECT_EQ(batch_.Vertices().size(), 6u);
  const auto version = batch_.Atlas().Pages()[0].version;
  const std::size_t lines = log.Lines().size();
  // The refusal is remembered: trying again each frame would log each time, or clear the pages for
  // a text that can never fit.
  for (int i = 0; i < 3; ++i)
    Build({&small, &huge});
  EXPECT_EQ(batch_.Atlas().Pages()[0].version, version) << "the pages were not started again";
  EXPECT_EQ(log.Lines().size(), lines);
  EXPECT_EQ(batch_.Vertices().size(), 6u);
}

TEST(WorldTextAtlasTest, PacksPicturesWithoutOverlapUntilThePagesRunOut) {
  WorldTextAtlas atlas;
  // A fixed seed repeats the same sizes on every run with the same standard library.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> width(20, 300), height(30, 90);
  struct Placed {
    WorldTextAtlas::Slot slot;
    std::uint8_t value;
  };
  std::vector<Placed> placed;
  for (std::uint64_t key = 1;; ++key) {
    // Ranges from 1 to 250, so no picture is black; key 250 gives 1 and key 251 gives 2.
    const auto value = static_cast<std::uint8_t>(1 + key % 250);
    const Image picture(width(random), height(random), engine::Color::FromBytes(value, 0, 0, 255));
    const auto slot = atlas.Add(key, picture);
    if (!slot) break;
    // Ends the otherwise unbounded loop if the atlas never refuses a picture.
    ASSERT_LT(key, 10000u);
    EXPECT_EQ(atlas.Add(key, picture)->origin, slot->origin) << "packed once per key";
    placed.push_back({*slot, value});
  }
  EXPECT_EQ(atlas.Pages().size(), static_cast<std::size_t>(WorldTextAtlas::kMaxPages));
  EXPECT_GT(placed.size(), 100u);
  const int pad = WorldTextAtlas::kPadding;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const auto& a = placed[i].slot;
    ASSERT_GE(a.origin.x, pad);
    ASSERT_GE(a.origin.y, pad);
    ASSERT_LE(a.origin.x + a.size.x + pad, WorldTextAtlas::kPageSize);
    ASSERT_LE(a.origin.y + a.size.y + pad, WorldTextAtlas::kPageSize);
    // Its picture waits for the back end at its slot.
    const auto& added = atlas.Pages()[a.page].added;
    const auto waiting = std::find_if(added.begin(), added.end(),
                                      [&](const auto& p) { return p.origin == a.origin; });
    ASSERT_NE(waiting, added.end()) << "slot " << i;
    EXPECT_EQ(glm::ivec2(waiting->picture.Width(), waiting->picture.Height()), a.size);
    EXPECT_EQ(waiting->picture.Pixel(0, 0), engine::Color::FromBytes(placed[i].value, 0, 0));
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const auto& b = placed[j].slot;
      if (a.page != b.page) continue;
      // Two slots are apart when, along either axis, one ends at least the padding before the
      // other begins.
      const bool apart =
          a.origin.x + a.size.x + pad <= b.origin.x || b.origin.x + b.size.x + pad <= a.origin.x ||
          a.origin.y + a.size.y + pad <= b.origin.y || b.origin.y + b.size.y + pad <= a.origin.y;
      ASSERT_TRUE(apart) << "slots " << i << " and " << j;
    }
  }
  // Larger than a page, or empty: refused. Cleared: room again, blank pages of a new version.
  EXPECT_FALSE(atlas.Add(1u << 30, Image(WorldTextAtlas::kPageSize, 10)));
  EXPECT_FALSE(atlas.Add(1u << 31, Image()));
  const auto version = atlas.Pages()[0].version;
  // Key 1 was packed before this, and is added again below as a new picture.
  atlas.Clear();
  EXPECT_EQ(atlas.Count(), 0u);
  EXPECT_GT(atlas.Pages()[0].version, version);
  EXPECT_TRUE(atlas.Pages()[0].blank);
  EXPECT_TRUE(atlas.Pages()[0].added.empty());
  // Tells the atlas that the back end has taken the pages, which drops the blank mark and the
  // waiting pictures.
  atlas.Uploaded();
  EXPECT_FALSE(atlas.Pages()[0].blank);
  EXPECT_TRUE(atlas.Add(1, Image(100, 50)));
  // Only what was added since the back end took the page is kept.
  EXPECT_EQ(atlas.Pages()[0].added.size(), 1u);
  EXPECT_FALSE(atlas.Pages()[0].blank);
}

TEST_F(WorldTextTest, BadSizesAreLoggedAndKeptInRange) {
  struct Case {
    float height;
    float expected;
  };
  const std::vector<Case> cases = {
      {0.0f, WorldText::kMinHeight},
      {-3.0f, WorldText::kMinHeight},
      {1e6f, WorldText::kMaxHeight},
      {std::nanf(""), 0.5f},  // keeps what it had
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // A new label stands at the helper's default height of 0.5, which is what the NaN case must
    // leave in place.
    WorldText& label = Label("x2");
    const engine::ScopedLogCapture log;
    label.SetHeight(c.height);
    EXPECT_FLOAT_EQ(label.Height(), c.expected);
    EXPECT_TRUE(log.Contains("out of range"));
  }
  WorldText& label = Label("x2");
  label.SetOutlineWidth(3.0f);
  EXPECT_FLOAT_EQ(label.OutlineWidth(), 0.25f);
  // Unlike the height, an outline that is not a number falls to zero instead of keeping the last
  // value.
  label.SetOutlineWidth(std::nanf(""));
  EXPECT_FLOAT_EQ(label.OutlineWidth(), 0.0f);
}

// Headless, nothing lays the texts out: no fonts are opened for them.
TEST_F(WorldTextTest, AHeadlessSceneNeverLaysThemOut) {
  GetScene().AddSystem<engine::NullRenderer>(GetScene());
  Create("Camera").AddComponent<engine::Camera>();
  for (int i = 0; i < 20; ++i)
    Label("x" + std::to_string(i), {0.0f, 0.0f, 5.0f});
  Step(3);
  EXPECT_EQ(engine::UiSystem::Of(GetScene()), nullptr);
}

}  // namespace
