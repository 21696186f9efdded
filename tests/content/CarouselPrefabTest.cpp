#include <array>
#include <string>

#include <gtest/gtest.h>

#include "content/CarouselPrefab.h"
#include "platform/ui/RectTransform.h"
#include "support/KitFixture.h"
#include "ui/NuboButton.h"

namespace {

using Nuboworks::Panels::CarouselState;
using Nuboworks::Panels::NuboButton;
using Nuboworks::Panels::NuboCarousel;

constexpr int kPages = 4;
constexpr float kWidth = 1080;
constexpr glm::vec2 kCentre{540, 960};
// A spot on every page away from its button.
constexpr glm::vec2 kEmpty{540, 500};

// Four pages the width of the screen, each with a button in its middle.
class CarouselPrefabTest : public kit_testing::KitFixture {
 protected:
  CarouselPrefabTest() {
    std::vector<content::CarouselPage> builders;
    for (int i = 0; i < kPages; ++i) {
      builders.push_back([this, i](engine::SceneObject& page) {
        auto& button = Control("Button", &page, {540, 600}, {400, 300}).AddComponent<NuboButton>();
        button.OnClick.SubscribeForever(Rec().Callback("page " + std::to_string(i) + " click"));
      });
    }
    content::CarouselSetup setup;
    setup.size = {kWidth, 1200};
    carousel = &content::CarouselPrefab::Build(CanvasObject(), setup, builders);
    // Its opening animation moves the pages' space under the finger: wait until it is open.
    for (int i = 0; i < 120 && !carousel->IsOpened(); ++i)
      Step();
  }

  engine::RectTransform& Page(int i) const {
    return *carousel->Content()
                .Get()
                ->Object()
                .Child(static_cast<std::size_t>(i))
                .GetComponent<engine::RectTransform>();
  }
  // Frames until the carousel is at rest; false when it is not within the limit.
  bool Settle(int maxFrames = 600) {
    for (int i = 0; i < maxFrames && carousel->State() != CarouselState::Idle; ++i)
      Step();
    return carousel->State() == CarouselState::Idle;
  }
  void GoTo(int page) {
    carousel->SelectItem(Page(page));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(carousel->SelectedIndex(), page);
  }
  // The page is on the view and every other one a whole page width off, to a hair.
  void ExpectAt(int page) {
    EXPECT_EQ(carousel->SelectedIndex(), page);
    for (int i = 0; i < kPages; ++i) {
      EXPECT_NEAR(Page(i).AnchoredPosition().x, static_cast<float>(i - page) * kWidth, 1e-3f)
          << "page " << i;
      EXPECT_EQ(Page(i).AnchoredPosition().y, 0.0f);
    }
  }
  // A short quick swipe that is still moving when the finger lifts.
  void Fling(const glm::vec2& from, float dx) {
    Press(from);
    Move(from + glm::vec2(dx * 0.5f, 0));
    In().InjectMove(from + glm::vec2(dx, 0));
    In().InjectRelease(from + glm::vec2(dx, 0));
    Step();
  }

  NuboCarousel* carousel = nullptr;
};

TEST_F(CarouselPrefabTest, OpensOnTheFirstPage) {
  EXPECT_TRUE(carousel->IsOpened());
  ASSERT_TRUE(Settle());
  ExpectAt(0);
}

struct FlingCase {
  int from;
  float dx;  // the finger's travel; to the left shows the next page
  int to;
};

class CarouselFlingTest : public CarouselPrefabTest,
                          public ::testing::WithParamInterface<FlingCase> {};

TEST_P(CarouselFlingTest, AFlingPagesOnceAndSettlesOnAWholePage) {
  const FlingCase c = GetParam();
  GoTo(c.from);
  Fling(kEmpty, c.dx);
  EXPECT_EQ(carousel->SelectedIndex(), c.to) << "the target is set as the finger lifts";
  ASSERT_TRUE(Settle());
  ExpectAt(c.to);
}

INSTANTIATE_TEST_SUITE_P(Cases, CarouselFlingTest,
                         ::testing::Values(FlingCase{0, -60, 1}, FlingCase{1, -60, 2},
                                           FlingCase{2, 60, 1}, FlingCase{3, 60, 2},
                                           FlingCase{3, -60, 3},  // the last page stays
                                           FlingCase{0, 60, 0},   // and so does the first
                                           FlingCase{1, -300, 2}, FlingCase{2, 300, 1}));

TEST_F(CarouselPrefabTest, ADragThatStopsBeforeTheLiftSettlesOnTheNearestPage) {
  for (const auto& [dx, page] : {std::pair{-400.0f, 0}, std::pair{-700.0f, 1}}) {
    GoTo(0);
    Press(kEmpty);
    Move(kEmpty + glm::vec2(-2, 0));  // the carousel takes the drag from here
    Move(kEmpty + glm::vec2(dx * 0.5f - 2, 0));

    Move(kEmpty + glm::vec2(dx - 2, 0));
    Step(3);  // held still
    EXPECT_NEAR(Page(0).AnchoredPosition().x, dx, 1.0f) << "the page follows the finger";
    Release(kEmpty + glm::vec2(dx - 2, 0));
    ASSERT_TRUE(Settle());
    ExpectAt(page);
  }
}

TEST_F(CarouselPrefabTest, AButtonOnAPageClicksOnATapAndNotOnASwipeThatStartsOnIt) {
  ASSERT_TRUE(Settle());
  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"page 0 click"}));
  ASSERT_TRUE(Settle());
  ExpectAt(0);

  Rec().Clear();
  Fling(kCentre, -60);
  ASSERT_TRUE(Settle());
  ExpectAt(1);
  EXPECT_TRUE(Rec().Entries().empty()) << "the swipe paged and pressed nothing";
  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"page 1 click"})) << "unblocked again";
}

TEST_F(CarouselPrefabTest, ScrollingFreelyAHardFlingGlidesOnAndStillSettlesOnAWholePage) {
  ASSERT_TRUE(Settle());
  carousel->CarouselType = Nuboworks::Panels::CarouselType::FreeScrolling;
  // Thrown at the speed of its last frames.
  Press(kEmpty);
  for (const float x : {-20.0f, -220.0f, -420.0f, -620.0f})
    Move(kEmpty + glm::vec2(x, 0));
  Release(kEmpty + glm::vec2(-820, 0));
  ASSERT_TRUE(Settle());
  EXPECT_GE(carousel->SelectedIndex(), 2) << "past the next page";
  ExpectAt(carousel->SelectedIndex());
  // A gentle one snaps back to where it was.
  const int from = carousel->SelectedIndex();
  Fling(kEmpty, 20);
  ASSERT_TRUE(Settle());
  ExpectAt(from);
}

// Three pages that wrap around: the last page's next is the first.
class InfiniteCarouselTest : public kit_testing::KitFixture,
                             public ::testing::WithParamInterface<FlingCase> {};

TEST_P(InfiniteCarouselTest, AFlingPastEitherEndWrapsAround) {
  const FlingCase c = GetParam();
  content::CarouselSetup setup;
  setup.size = {kWidth, 1200};
  setup.infinite = true;
  NuboCarousel& ring =
      content::CarouselPrefab::Build(CanvasObject(), setup, {nullptr, nullptr, nullptr});
  const auto settle = [&] {
    for (int i = 0; i < 600 && (!ring.IsOpened() || ring.State() != CarouselState::Idle); ++i)
      Step();
    return ring.State() == CarouselState::Idle;
  };
  ASSERT_TRUE(settle());
  ring.SelectItem(*ring.Content()
                       .Get()
                       ->Object()
                       .Child(static_cast<std::size_t>(c.from))
                       .GetComponent<engine::RectTransform>());
  ASSERT_TRUE(settle());
  Press(kEmpty);
  Move(kEmpty + glm::vec2(c.dx * 0.5f, 0));
  In().InjectMove(kEmpty + glm::vec2(c.dx, 0));
  In().InjectRelease(kEmpty + glm::vec2(c.dx, 0));
  Step();
  ASSERT_TRUE(settle());
  EXPECT_EQ(ring.SelectedIndex(), c.to);
  // The neighbours lie a page either side of it, whichever way round that is.
  for (int i = 0; i < 3; ++i) {
    const int offset = (i - c.to + 4) % 3 - 1;
    EXPECT_NEAR(ring.Content()
                    .Get()
                    ->Object()
                    .Child(static_cast<std::size_t>(i))
                    .GetComponent<engine::RectTransform>()
                    ->AnchoredPosition()
                    .x,
                static_cast<float>(offset) * kWidth, 1e-3f)
        << "page " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, InfiniteCarouselTest,
                         ::testing::Values(FlingCase{2, -60, 0}, FlingCase{0, 60, 2},
                                           FlingCase{1, -60, 2}));

// A view narrower than the screen, so that the next page shows beside it.
class NarrowCarouselTest : public kit_testing::KitFixture,
                           public ::testing::WithParamInterface<float> {};

// A tap on the next page brings it in; one that moved the click limit (0.2 pixels) does not.
TEST_P(NarrowCarouselTest, ATapOnAPageSelectsItUnlessTheFingerMoved) {
  const float moved = GetParam();
  content::CarouselSetup setup;
  setup.size = {400, 600};
  NuboCarousel& narrow =
      content::CarouselPrefab::Build(CanvasObject(), setup, {nullptr, nullptr, nullptr});
  for (int i = 0; i < 120 && (!narrow.IsOpened() || narrow.State() != CarouselState::Idle); ++i)
    Step();
  const glm::vec2 next{940, 960};  // the second page's middle
  Press(next);
  Release(next + glm::vec2(moved, 0));
  for (int i = 0; i < 600 && narrow.State() != CarouselState::Idle; ++i)
    Step();
  EXPECT_EQ(narrow.SelectedIndex(), moved < 0.2f ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrowCarouselTest, ::testing::Values(0.0f, 0.25f));

}  // namespace
