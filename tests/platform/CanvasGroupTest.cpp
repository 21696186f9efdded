/*
 * Builds small UI trees, has the UI system turn them into a draw list, and reads back the alpha on
 * the vertices. The first test nests one CanvasGroup under another beside an unrelated panel and
 * changes their alphas case by case. The second puts a group and a text on the same object.
 * Nothing is rendered: the draw list's batches and vertices are the whole evidence.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace {

class CanvasGroupTest : public ui_testing::UiFixture {
 protected:
  // The alpha each drawn control's vertices carry, in drawing order.
  std::vector<float> DrawnAlphas() {
    engine::UiDrawList list;
    Ui().BuildDrawList(list);
    std::vector<float> alphas;
    for (const auto& batch : list.batches) {
      // A batch counts as one control, so its first vertex stands for it once the loop below has
      // checked that the others agree.
      const float a = list.vertices.at(batch.first).color.a;
      for (std::size_t i = batch.first; i < batch.first + batch.count; ++i)
        EXPECT_FLOAT_EQ(list.vertices[i].color.a, a);
      alphas.push_back(a);
    }
    return alphas;
  }
};

TEST_F(CanvasGroupTest, GroupsMultiplyTheAlphaOfEverythingDrawnBelowThem) {
  engine::UiImage& outer = Panel("Outer", nullptr, {300, 300}, {200, 200});
  // The image's own alpha stays at 0.8 throughout, so the outer result shows the product of image
  // and group: 0.8 * 0.5 = 0.4.
  outer.SetAlpha(0.8f);
  auto& outerGroup = outer.Object().AddComponent<engine::CanvasGroup>();
  engine::UiImage& inner = Panel("Inner", &outer.Object(), {50, 50}, {50, 50});
  auto& innerGroup = inner.Object().AddComponent<engine::CanvasGroup>();
  Panel("Beside", nullptr, {700, 700}, {50, 50});

  struct Case {
    float outer;
    float inner;
    bool innerEnabled;
    std::vector<float> drawn;  // outer, inner, beside
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The inner image has alpha 1, so it shows the groups alone: 0.5 * 0.5 = 0.25, or 0.5 once its
  // own group is disabled.
  for (const Case& c : {
           Case{1.0f, 1.0f, true, {0.8f, 1.0f, 1.0f}}, Case{0.5f, 1.0f, true, {0.4f, 0.5f, 1.0f}},
           Case{0.5f, 0.5f, true, {0.4f, 0.25f, 1.0f}},
           Case{0.5f, 0.5f, false, {0.4f, 0.5f, 1.0f}},  // a disabled group fades nothing
           Case{1.0f, 0.0f, true, {0.8f, 1.0f}},         // a faded-out branch draws nothing
           Case{0.0f, 1.0f, true, {1.0f}},
           Case{2.0f, nan, true, {0.8f, 1.0f, 1.0f}},  // clamped; not a number is ignored
       }) {
    outerGroup.SetAlpha(c.outer);
    // Start from 1 in every row, so that an ignored NaN leaves a known value behind.
    innerGroup.SetAlpha(1.0f);
    innerGroup.SetAlpha(c.inner);
    innerGroup.SetEnabled(c.innerEnabled);
    const std::vector<float> drawn = DrawnAlphas();
    // The sizes must match before the loop indexes both lists; a faded-out control leaves a
    // shorter list, not a zero.
    ASSERT_EQ(drawn.size(), c.drawn.size()) << c.outer << " " << c.inner;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      EXPECT_NEAR(drawn[i], c.drawn[i], 1e-6f) << c.outer << " " << c.inner << " #" << i;
  }
}

TEST_F(CanvasGroupTest, ATextsOutlineFadesWithItsGlyphs) {
  engine::RectTransform& box = Control("Box", nullptr, {500, 500}, {400, 100});
  auto& group = box.Object().AddComponent<engine::CanvasGroup>();
  auto& label = box.Object().AddComponent<engine::TextLabel>();
  label.SetText("Level 3");
  label.SetOutlineWidth(3.0f);
  group.SetAlpha(0.25f);
  engine::UiDrawList list;
  Ui().BuildDrawList(list);
  // Glyphs and outline share one batch: the glyph colour sits on the vertices, the outline colour
  // on the batch, so the fade has to reach both.
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_NEAR(list.batches[0].outlineColor.a, 0.25f, 1e-6f);
  EXPECT_NEAR(list.vertices.at(list.batches[0].first).color.a, 0.25f, 1e-6f);
}

}  // namespace
