#include <gtest/gtest.h>

#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "ui/PanelFixture.h"

namespace {

using panels_testing::PanelState;

class PanelFadeTest : public panels_testing::PanelFixture {
 protected:
  PanelFadeTest() { AddManager(); }

  // The alpha the first drawn control carries; 0 when nothing is drawn.
  float Drawn() {
    engine::UiDrawList list;
    engine::UiSystem::Of(GetScene())->BuildDrawList(list);
    return list.batches.empty() ? 0.0f : list.vertices.at(list.batches[0].first).color.a;
  }
};

// The panel's clips animate its alpha, and the drawing multiplies it into every control below.
TEST_F(PanelFadeTest, APanelFadesEverythingOnItWhileItOpensAndCloses) {
  auto& panel = MakePanel("Win");
  auto& card = Create("Card", &panel.Object());
  card.AddComponent<engine::RectTransform>().Stretch();
  auto& image = card.AddComponent<engine::UiImage>();
  image.SetAlpha(0.5f);
  Step();

  panel.Open();
  Step(3);
  ASSERT_TRUE(panel.IsOpening());
  const float early = Drawn();
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.5f);
  EXPECT_NEAR(early, 0.5f * panel.Alpha(), 1e-6f);
  ASSERT_TRUE(StepUntil(panel, PanelState::Opened));
  EXPECT_NEAR(Drawn(), 0.5f, 1e-6f);

  panel.Close();
  Step(6);
  ASSERT_TRUE(panel.IsClosing());
  EXPECT_GT(Drawn(), 0.0f);
  EXPECT_LT(Drawn(), 0.5f);
  EXPECT_EQ(image.Alpha(), 0.5f);  // the control's own alpha is left alone
}

}  // namespace
