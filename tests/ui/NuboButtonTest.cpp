#include <gtest/gtest.h>

#include "support/KitFixture.h"
#include "ui/NuboButton.h"

namespace {

using Nuboworks::Panels::NuboButton;

constexpr glm::vec2 kAt{540, 960};

struct SlideCase {
  float dpi;    // as the platform reports it; 0 when unknown
  float slide;  // pixels the finger moves on the button before it lifts
  bool clicks;
};

class NuboButtonSlideTest : public kit_testing::KitFixture,
                            public ::testing::WithParamInterface<SlideCase> {};

// The drag threshold is 10 pixels at 96 dots per inch and the same finger travel elsewhere: a
// press that slides less is a tap, one that slides further is a drag and is let go at once.
TEST_P(NuboButtonSlideTest, APressThatSlidesPastTheThresholdIsNoClick) {
  const SlideCase c = GetParam();
  In().SetDpi(c.dpi);
  auto& button = Control("Button", nullptr, kAt, {400, 400}).AddComponent<NuboButton>();
  int clicks = 0;
  button.OnClick.SubscribeForever([&] { ++clicks; });
  Press(kAt);
  Move(kAt + glm::vec2(c.slide, 0));
  EXPECT_EQ(button.CurrentState() == engine::Button::State::Pressed, c.clicks);
  Move(kAt);  // back where it came down: a drag stays a drag
  Release(kAt);
  EXPECT_EQ(clicks, c.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NuboButtonSlideTest,
                         ::testing::Values(SlideCase{96, 9, true}, SlideCase{96, 11, false},
                                           SlideCase{192, 15, true}, SlideCase{192, 21, false},
                                           SlideCase{0, 9, true}, SlideCase{0, 11, false}));

}  // namespace
