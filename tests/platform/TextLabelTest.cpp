/*
 * Checks text from font choice to draw list. FontLibrary splits a string into runs by font, breaks
 * it into lines and measures them; the resulting layout is what Rasterize draws. TextLabel asks
 * for such a layout at the canvas's scale, wraps it to its rectangle, and places it by its
 * alignment. The library tests therefore count in pixels and the label tests mostly in canvas
 * units. Most of them measure real glyphs, so the fonts must be installed on the machine.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/UiFixture.h"
#include "platform/log/Log.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextLabel.h"

namespace {

using engine::Alignment;
using engine::FontFace;
using engine::FontLibrary;
using engine::TextLabel;
using engine::TextLayout;
using engine::TextStyle;
using ui_testing::UiFixture;

// Alignment and outline stay at TextStyle's defaults here; tests that need them set them on the
// returned copy.
TextStyle Style(int pixels, bool bold = false, bool universal = false) {
  TextStyle s;
  s.pixelSize = pixels;
  s.bold = bold;
  s.universal = universal;
  return s;
}

// Stream extraction skips any amount of white space, so "Complete   with" gives two words. That
// lets wrapped lines be compared with the source text whatever spaces were dropped at a break.
// Blank text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

// GoogleTest builds a new fixture for each test, so a test gets its own library and cannot depend
// on what another laid out.
class FontLibraryTest : public ::testing::Test {
 protected:
  FontLibrary fonts_;
};

// DejaVu Sans has no Chinese, Japanese or Korean: those runs come from the universal font.
TEST_F(FontLibraryTest, EachRunOfTextGetsAFontThatHasItsCharacters) {
  ASSERT_TRUE(fonts_.Has(FontFace::Sans)) << "fonts-dejavu-core is needed";
  ASSERT_TRUE(fonts_.Has(FontFace::Universal)) << "fonts-wqy-microhei is needed";
  using F = FontFace;
  struct Case {
    std::string text;
    TextStyle style;
    std::vector<std::pair<F, std::string>> runs;
  };
  // A space takes the font of the run before it: the one after "Score" is Sans, the one after the
  // two Chinese characters is Universal, and "9" then starts a third run. Bold changes the Latin
  // run to SansBold but leaves the Chinese in Universal, and the universal flag sends even plain
  // Latin there.
  const Case cases[] = {
      {"Score 1250", Style(32), {{F::Sans, "Score 1250"}}},
      {"Score \xE6\x9C\x80\xE9\xAB\x98 9",  // "Score 最高 9": the space stays with its run
       Style(32),
       {{F::Sans, "Score "}, {F::Universal, "\xE6\x9C\x80\xE9\xAB\x98 "}, {F::Sans, "9"}}},
      {"\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF",  // Japanese
       Style(32),
       {{F::Universal, "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"}}},
      {"\xEC\x95\x88\xEB\x85\x95", Style(32), {{F::Universal, "\xEC\x95\x88\xEB\x85\x95"}}},
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Cyrillic: DejaVu has it
       Style(32),
       {{F::Sans, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}}},
      {"Win \xE8\x83\x9C",
       Style(32, true),
       {{F::SansBold, "Win "}, {F::Universal, "\xE8\x83\x9C"}}},
      {"Level 3", Style(32, false, true), {{F::Universal, "Level 3"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = fonts_.Layout(c.text, c.style);
    // No width was passed, so nothing wraps; the assertion also guards the index 0 below.
    ASSERT_EQ(layout.lines.size(), 1u);
    std::vector<std::pair<F, std::string>> runs;
    for (const auto& run : layout.lines[0].runs)
      runs.emplace_back(run.face, run.text);
    EXPECT_EQ(runs, c.runs);
  }
}

// Wrapped lines fit the width, take as much as fits (the next word would not), lose no word,
// and measure exactly as the same line does on its own.
TEST_F(FontLibraryTest, WrappedLinesFitTakeAllThatFitsAndLoseNothing) {
  struct Case {
    std::string text;
    float width;
    int pixels;
  };
  // The widths make the first three texts wrap or nearly fill a line, while "Champion" has room to
  // spare and covers the single line with no successor.
  const Case cases[] = {
      {"Bounce on the trampoline and throw the ball through every hoop", 300, 24},
      {"Tap to jump, hold to aim, release to throw", 180, 30},
      {"Complete   with   wide   gaps between some words", 200, 20},
      {"Champion", 2000, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = fonts_.Layout(c.text, Style(c.pixels), c.width);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
      const auto& line = layout.lines[i];
      EXPECT_LE(static_cast<float>(line.width), c.width) << line.text;
      // Measuring the line's own text again must give the same number. A space at the break that
      // counted in one measure and not in the other would fail here.
      EXPECT_EQ(line.width, fonts_.Layout(line.text, Style(c.pixels)).width)
          << "measured as shown: " << line.text;
      int runs = 0;
      for (const auto& run : line.runs)
        runs += run.width;
      // Run widths add up to the line's width exactly, so runs set side by side leave no gap and
      // no overlap.
      EXPECT_EQ(runs, line.width);
      const auto lineWords = Words(line.text);
      // The last line has no following word to try. For the others, the next line's first word is
      // joined on with one space and must push the line past the width, which proves that no line
      // was broken too early.
      if (i + 1 < layout.lines.size()) {
        const std::string longer = line.text + " " + Words(layout.lines[i + 1].text).front();
        EXPECT_GT(static_cast<float>(fonts_.Layout(longer, Style(c.pixels)).width), c.width)
            << "the next word would have fitted on: " << line.text;
      }
      words.insert(words.end(), lineWords.begin(), lineWords.end());
    }
    EXPECT_EQ(words, Words(c.text));
    EXPECT_EQ(layout.height, static_cast<int>(layout.lines.size()) * layout.lineHeight);
  }
}

TEST_F(FontLibraryTest, LinesBreakAtLineEndsBetweenCjkCharactersAndInsideOverlongWords) {
  // Explicit line ends, an empty line among them.
  const TextLayout paragraphs = fonts_.Layout("Level 5\n\nComplete!", Style(24), 1000.0f);
  // Two line ends in a row keep the empty line between them, so this text gives three lines, not
  // two.
  ASSERT_EQ(paragraphs.lines.size(), 3u);
  EXPECT_EQ(paragraphs.lines[1].text, "");
  EXPECT_EQ(paragraphs.lines[2].text, "Complete!");

  // Chinese has no spaces: lines break between characters, but never before a full stop.
  const std::string chinese =
      "\xE8\xB7\xB3\xE4\xB8\x8A\xE8\xB9\xA6\xE5\xBA\x8A\xEF\xBC\x8C\xE6\x8A\x8A\xE7\x90\x83"
      "\xE6\x8A\x95\xE8\xBF\x9B\xE6\xAF\x8F\xE4\xB8\x80\xE4\xB8\xAA\xE7\xAF\xAE\xE7\xAD\x90"
      "\xE3\x80\x82";  // 跳上蹦床，把球投进每一个篮筐。
  const TextLayout cjk = fonts_.Layout(chinese, Style(30), 100.0f);
  ASSERT_GE(cjk.lines.size(), 3u);
  std::string joined;
  for (const auto& line : cjk.lines) {
    EXPECT_LE(line.width, 100) << line.text;
    // rfind with position 0 can match at the very start or not at all, so this tests how the line
    // begins without searching the rest of it.
    EXPECT_NE(line.text.rfind("\xEF\xBC\x8C", 0), 0u) << "a comma starts a line";
    EXPECT_NE(line.text.rfind("\xE3\x80\x82", 0), 0u) << "a full stop starts a line";
    joined += line.text;
  }
  // There are no spaces to drop at the breaks, so the lines joined together must give back the
  // text byte for byte.
  EXPECT_EQ(joined, chinese);

  // A word wider than the line is cut where it has to be.
  const TextLayout word = fonts_.Layout("Supercalifragilistic", Style(40), 120.0f);
  ASSERT_GE(word.lines.size(), 2u);
  joined.clear();
  for (const auto& line : word.lines) {
    EXPECT_LE(line.width, 120);
    joined += line.text;
  }
  EXPECT_EQ(joined, "Supercalifragilistic");
  // Even a line too narrow for one letter moves on, a letter a line.
  EXPECT_EQ(fonts_.Layout("abc", Style(40), 1.0f).lines.size(), 3u);
}

TEST_F(FontLibraryTest, ShorterLinesAreAlignedInTheBlock) {
  TextStyle style = Style(30);
  for (const float align : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(align);
    style.alignX = align;
    const TextLayout layout = fonts_.Layout("A much longer first line\nshort", style);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The longest line sets the block's width, so it has no slack and stays at 0 for every
    // alignment. The shorter line moves by its slack times the alignment: with 100 pixels to spare
    // that is 0, 50 or 100. The half pixel of tolerance below allows for rounding.
    EXPECT_EQ(layout.lines[0].x, 0);
    EXPECT_NEAR(layout.lines[1].x, align * static_cast<float>(layout.width - layout.lines[1].width),
                0.5f);
  }
}

TEST_F(FontLibraryTest, TheDrawnTextHasTheLayoutsSizeWithItsOutlineAround) {
  TextStyle style = Style(40);
  const TextLayout plain = fonts_.Layout("Go!", style);
  const engine::Image glyphs = fonts_.Rasterize(plain);
  ASSERT_EQ(glyphs.Width(), plain.width);
  ASSERT_EQ(glyphs.Height(), plain.height);
  // Red holds the glyphs and green the outline, so without an outline green must be zero in the
  // whole picture.
  int ink = 0, outline = 0;
  for (int y = 0; y < glyphs.Height(); ++y) {
    for (int x = 0; x < glyphs.Width(); ++x) {
      ink += glyphs.Pixel(x, y).r > 0.5f ? 1 : 0;
      outline += glyphs.Pixel(x, y).g > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(ink, 100);
  EXPECT_EQ(outline, 0);

  style.outlinePixels = 4;
  const TextLayout outlined = fonts_.Layout("Go!", style);
  EXPECT_EQ(outlined.width, plain.width) << "an outline does not change the measures";
  // The text and its measures are the same but the drawn pictures differ, so the keys must differ
  // too; anything stored by key would otherwise mix the two up.
  EXPECT_NE(outlined.key, plain.key);
  const engine::Image both = fonts_.Rasterize(outlined);
  // The 4 pixels of outline are added on both sides, 8 in each direction.
  ASSERT_EQ(both.Width(), plain.width + 8);
  ASSERT_EQ(both.Height(), plain.height + 8);
  // The outline reaches beyond the glyphs, and the glyphs sit where the plain ones do.
  int outlineOnly = 0;
  for (int y = 0; y < both.Height(); ++y) {
    for (int x = 0; x < both.Width(); ++x) {
      const engine::Color c = both.Pixel(x, y);
      outlineOnly += c.g > 0.5f && c.r == 0 ? 1 : 0;
      // Pixel (4, 4) here matches pixel (0, 0) of the plain picture. Red must be equal throughout
      // this inner rectangle, or switching the outline on would shift or thin the glyphs.
      if (x >= 4 && y >= 4 && x < plain.width + 4 && y < plain.height + 4) {
        EXPECT_EQ(c.r, glyphs.Pixel(x - 4, y - 4).r);
      }
    }
  }
  EXPECT_GT(outlineOnly, 100);
}

TEST(FontFallbackTest, MissingFontsAreLoggedAndTheOthersStandIn) {
  // The capture comes before the libraries so that messages logged while they open their files are
  // caught.
  engine::ScopedLogCapture log;
  engine::FontFiles files = engine::FontFiles::Default();
  files.sans = "/nonexistent/DejaVuSans.ttf";
  FontLibrary noLatin(files);
  EXPECT_FALSE(noLatin.Has(FontFace::Sans));
  EXPECT_EQ(noLatin.FaceFor(U'A', Style(20)), FontFace::Universal);
  EXPECT_GT(noLatin.Layout("Play", Style(20)).width, 0);
  EXPECT_TRUE(log.Contains("could not be opened"));

  // With no font at all a layout still has lines and a height, but its picture is empty. Code that
  // draws must accept a layout with a size and no pixels.
  FontLibrary none({"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttc"});
  const TextLayout guessed = none.Layout("Play again", Style(20), 60.0f);
  EXPECT_GE(guessed.lines.size(), 2u) << "estimated, but still measured and wrapped";
  EXPECT_GT(guessed.lineHeight, 0);
  EXPECT_TRUE(none.Rasterize(guessed).Empty());
}

TEST_F(FontLibraryTest, BadInputIsReadAsWellAsItCanBe) {
  engine::ScopedLogCapture log;
  // Broken UTF-8 reads as replacement characters around the good text.
  const TextLayout broken = fonts_.Layout(
      "\xFF"
      "ab\xE4\xB8"
      "c\xC0\x80",
      Style(20));
  // Each bad byte gives one replacement character: one for FF, two for the cut-off E4 B8 and two
  // for the overlong C0 80. The literals are split because a hex escape would swallow a following
  // a, b or c as another digit.
  ASSERT_EQ(broken.lines.size(), 1u);
  EXPECT_EQ(broken.lines[0].text,
            "\xEF\xBF\xBD"
            "ab\xEF\xBF\xBD\xEF\xBF\xBD"
            "c\xEF\xBF\xBD\xEF\xBF\xBD");
  // Empty text has no lines at all, unlike an empty line between two line ends.
  EXPECT_TRUE(fonts_.Layout("", Style(20)).lines.empty());
  const TextLayout huge = fonts_.Layout("Big", Style(100000));
  EXPECT_EQ(huge.style.pixelSize, FontLibrary::kMaxPixelSize);
  EXPECT_TRUE(log.Contains("out of range"));
}

// Labels are laid out at the canvas's scale: a 540x960 screen shows the 1080x1920 reference at
// half size, so a 48-unit font is 24 pixels and the text's canvas size is twice its pixel size.
class TextLabelTest : public UiFixture {
 protected:
  TextLabelTest() : UiFixture({540, 960, 96.0f}) {}
  // The position is the middle of the 1080x1920 reference and the size is in canvas units, so a
  // width of 500 covers 250 pixels on this screen.
  TextLabel& MakeLabel(const std::string& text, const glm::vec2& size) {
    auto& rt = Control("Label", nullptr, {540, 960}, size);
    auto& label = rt.Object().AddComponent<TextLabel>();
    label.SetText(text);
    return label;
  }
};

TEST_F(TextLabelTest, ALabelMeasuresAtTheCanvasScaleAndWrapsToItsRectangle) {
  auto& label = MakeLabel("Throw the ball through the hoop to score", {500, 300});
  EXPECT_EQ(label.Layout().style.pixelSize, 24);
  EXPECT_EQ(label.TextSize(), glm::vec2(label.Layout().width, label.Layout().height) * 2.0f);
  EXPECT_LE(label.TextSize().x, 500);
  const int lines = label.LineCount();
  EXPECT_GE(lines, 2);
  EXPECT_GT(label.PreferredWidth(), 500) << "the preferred width is the unwrapped one";
  // The preferred height, unlike the preferred width, is that of the text as wrapped.
  EXPECT_FLOAT_EQ(label.PreferredHeight(), label.TextSize().y);

  // A narrower rectangle takes more lines; unwrapped, one line runs over the rectangle.
  label.Object().GetComponent<engine::RectTransform>()->SetSizeDelta({300, 300});
  // Nothing asks for a new layout: the next reading must notice the changed rectangle by itself.
  EXPECT_GT(label.LineCount(), lines);
  label.SetWrapping(false);
  EXPECT_EQ(label.LineCount(), 1);
  EXPECT_FLOAT_EQ(label.TextSize().x, label.PreferredWidth());

  // The same label on a larger screen: the same lines, at twice the pixels.
  label.SetWrapping(true);
  // A copy, not a reference, since the label's own layout changes with the screen.
  const auto before = label.Layout();
  Renderer().SetScreen({1080, 1920});
  const auto& after = label.Layout();
  EXPECT_EQ(after.style.pixelSize, 48);
  ASSERT_EQ(after.lines.size(), before.lines.size());
  for (std::size_t i = 0; i < after.lines.size(); ++i)
    EXPECT_EQ(after.lines[i].text, before.lines[i].text);
}

TEST_F(TextLabelTest, ALabelWithChineseUsesTheUniversalFontWhereItMust) {
  auto& label = MakeLabel("\xE5\xBC\x80\xE5\xA7\x8B", {600, 200});  // 开始
  ASSERT_EQ(label.LineCount(), 1);
  ASSERT_EQ(label.Layout().lines[0].runs.size(), 1u);
  EXPECT_EQ(label.Layout().lines[0].runs[0].face, FontFace::Universal);
  label.SetText("Start");
  EXPECT_EQ(label.Layout().lines[0].runs[0].face, FontFace::Sans);
  label.SetUseUniversalFont(true);
  EXPECT_EQ(label.Layout().lines[0].runs[0].face, FontFace::Universal);
}

TEST_F(TextLabelTest, TheTextSitsInItsRectangleAsAligned) {
  auto& label = MakeLabel("Hi", {600, 400});  // its own space: (-300,-200)-(300,200)
  const glm::vec2 size = label.TextSize();
  struct Case {
    Alignment alignment;
    glm::vec2 topLeft;
  };
  // The y axis points up and the top left corner is compared, so a bottom alignment adds the
  // text's height to the lower edge. A text 50 wide and 60 high in the lower right corner has its
  // top left at (250, -140).
  const Case cases[] = {
      {Alignment::UpperLeft, {-300, 200}},
      {Alignment::MiddleCenter, {-size.x / 2, size.y / 2}},
      {Alignment::LowerRight, {300 - size.x, -200 + size.y}},
      {Alignment::UpperRight, {300 - size.x, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    label.SetAlignment(c.alignment);
    const engine::UiRect r = label.TextRect();
    EXPECT_NEAR(r.min.x, c.topLeft.x, 1e-3f);
    EXPECT_NEAR(r.max.y, c.topLeft.y, 1e-3f);
    EXPECT_NEAR(r.Width(), size.x, 1e-3f);
  }
  // A label draws one textured quad, with its outline only when it has one.
  const auto batches = [&] {
    engine::UiDrawList list;
    Ui().BuildDrawList(list);
    return list;
  };
  EXPECT_EQ(batches().batches.at(0).outlineColor, engine::Color::Clear());
  label.SetOutlineWidth(4);
  label.SetOutlineColor(engine::Color(0, 0, 0.5f));
  label.SetAlpha(0.5f);
  const engine::UiDrawList list = batches();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].kind, engine::UiBatch::Kind::Text);
  EXPECT_EQ(list.batches[0].count, 6u);
  // Four canvas units at half scale make 2 pixels of outline. The colour below keeps its blue, and
  // its alpha of 1 is multiplied by the label's 0.5.
  EXPECT_EQ(list.batches[0].text->style.outlinePixels, 2);
  EXPECT_EQ(list.batches[0].outlineColor, engine::Color(0, 0, 0.5f, 0.5f)) << "fades with it";

  engine::ScopedLogCapture log;
  label.SetFontSize(-3);
  // A size that makes no sense gives way to the default, not to the nearest allowed size.
  EXPECT_EQ(label.FontSize(), TextLabel::kDefaultFontSize);
  EXPECT_TRUE(log.Contains("font size"));
}

}  // namespace
