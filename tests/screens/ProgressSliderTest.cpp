/*
 * Checks the two progress sliders on their own, without a panel around them. The stage slider
 * turns a fill from 0 to 1 into a number of lit indicators out of ten and can also show the
 * current and next level numbers. The fill slider hands its value to an engine slider and raises
 * an event when it is full. Both clamp what they are given, so the tests compare the stored fill
 * as well as what is shown.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "screens/FillProgressSlider.h"
#include "screens/StageProgressSlider.h"
#include "support/SceneFixture.h"

namespace {

using Hypercasual::Core::FillProgressSlider;
using Hypercasual::Core::StageProgressSlider;

class ProgressSliderTest : public testing_support::SceneFixture {
 protected:
  // A stage slider with its ten indicators built from a template.
  StageProgressSlider& Stage() {
    auto& object = Create("Stage");
    auto& slider = object.AddComponent<StageProgressSlider>();
    auto& container = Create("Indicators", &object);
    slider.indicatorsContainer = container.AddComponent<engine::RectTransform>();
    // A leftover from an earlier build goes.
    Create("Old", &container).AddComponent<engine::UiImage>();
    slider.indicatorTemplate = engine::Template(
        "Indicator", [](engine::SceneObject& root) { root.AddComponent<engine::UiImage>(); });
    slider.Initialize();
    // A frame passes before anything is counted, so the tests do not depend on the leftover going
    // within Initialize itself.
    Step();
    return slider;
  }

  // These are plain references to components in the scene, valid only while their objects live.
  // After a Restart they have to be built anew.
  struct Numbers {
    StageProgressSlider& slider;
    engine::TextLabel& current;
    engine::TextLabel& next;
  };
  // The level manager and a slider showing the current and the next level's numbers.
  Numbers WithLevelNumbers() {
    Create("Managers").AddComponent<LevelManager>();
    auto& object = Create("Slider");
    auto& slider = object.AddComponent<StageProgressSlider>();
    auto& current = Create("Current", &object).AddComponent<engine::TextLabel>();
    auto& next = Create("Next", &object).AddComponent<engine::TextLabel>();
    // Both labels are set before the first frame, so the numbers are already there when the tests
    // first read them.
    slider.currentLevelIndicator = current;
    slider.nextLevelIndicator = next;
    Step();
    return {slider, current, next};
  }

  // Counts the indicators at the lit alpha, 192/255. Any other indicator must have the dim alpha,
  // 128/255, so a third value fails the test instead of passing as dim.
  static int Lit(const StageProgressSlider& slider) {
    int lit = 0;
    for (const auto& indicator : slider.Indicators()) {
      const float alpha = indicator.Get()->Alpha();
      if (std::abs(alpha - 192.0f / 255.0f) < 1e-6f) {
        ++lit;
      } else {
        EXPECT_NEAR(alpha, 128.0f / 255.0f, 1e-6f);
      }
    }
    return lit;
  }
};

TEST_F(ProgressSliderTest, TheStageSliderBuildsTenDimIndicatorsInPlaceOfWhatWasThere) {
  StageProgressSlider& slider = Stage();
  ASSERT_EQ(slider.Indicators().size(), 10u);
  EXPECT_EQ(slider.indicatorsContainer.Get()->Object().ChildCount(), 10u);
  EXPECT_EQ(Lit(slider), 0);
}

TEST_F(ProgressSliderTest, TheStageSliderLightsAsManyIndicatorsAsTheFillReaches) {
  StageProgressSlider& slider = Stage();
  struct Case {
    float fill;
    float stored;
    int lit;
  };
  // A NaN needs its own case because ordinary clamping by comparison lets it through; here it must
  // be stored as 0.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A fill of 0.75 lights 7, as the half-reached eighth does not count, yet 0.09 lights 1, so a
  // small start still shows. All cases use one slider, so going from 7 to 1 also shows that
  // indicators go dark again.
  for (const Case& c :
       {Case{0.75f, 0.75f, 7}, Case{0.09f, 0.09f, 1}, Case{0.0f, 0.0f, 0}, Case{0.3f, 0.3f, 3},
        Case{1.0f, 1.0f, 10}, Case{1.5f, 1.0f, 10}, Case{-0.2f, 0.0f, 0}, Case{nan, 0.0f, 0}}) {
    SCOPED_TRACE(c.fill);
    slider.SetFill(c.fill);
    EXPECT_FLOAT_EQ(slider.Fill(), c.stored);
    EXPECT_EQ(Lit(slider), c.lit);
  }
}

TEST_F(ProgressSliderTest, TheFillSliderStoresTheClampedFillAndRaisesOnFilledAtTheEnd) {
  auto& object = Create("Fill");
  auto& slider = object.AddComponent<FillProgressSlider>();
  auto& bar = Create("Bar", &object).AddComponent<engine::Slider>();
  slider.slider = bar;
  int filled = 0;
  engine::ScopedConnection onFilled = slider.onFilled.Subscribe([&] { ++filled; });
  struct Case {
    float fill;
    float stored;
    int filledAfter;
  };
  // The count of events runs on across the cases: 1.5 is clamped to 1 and raises the first, 0.99
  // raises none, and 1.0 raises the second. The event thus comes at each of these arrivals at the
  // end, not once in the slider's life.
  for (const Case& c : {Case{0.5f, 0.5f, 0}, Case{1.5f, 1.0f, 1}, Case{0.99f, 0.99f, 1},
                        Case{1.0f, 1.0f, 2}, Case{-1.0f, 0.0f, 2}}) {
    SCOPED_TRACE(c.fill);
    slider.SetFill(c.fill);
    EXPECT_FLOAT_EQ(slider.Fill(), c.stored);
    EXPECT_FLOAT_EQ(bar.Value(), c.stored);
    EXPECT_EQ(filled, c.filledAfter);
  }
}

TEST_F(ProgressSliderTest, TheLevelNumbersFollowTheLevel) {
  auto [slider, current, next] = WithLevelNumbers();
  EXPECT_EQ(current.Text(), "1");
  EXPECT_EQ(next.Text(), "2");
  // No frame runs between the level change and the checks, so the labels must change within the
  // call.
  LevelManager::Instance()->GoToLevelImmediate(7);
  EXPECT_EQ(current.Text(), "7");
  EXPECT_EQ(next.Text(), "8");
  // Not followed while disabled.
  slider.SetEnabled(false);
  LevelManager::Instance()->GoToLevelImmediate(3);
  EXPECT_EQ(current.Text(), "7");
  // Enabling must catch up with the level missed meanwhile, again without waiting for a frame.
  slider.SetEnabled(true);
  EXPECT_EQ(current.Text(), "3");
}

// However large the stored number, the bar's numbers are levels that can be played.
TEST_F(ProgressSliderTest, TheLevelNumbersStayWithinTheLevelBound) {
  constexpr int kBound = Hypercasual::Core::LevelTracker::MAX_LEVEL;
  struct Case {
    int stored;
    std::string current;
    std::string next;
  };
  const std::string bound = std::to_string(kBound);
  // A number beyond the bound is not cut down to it: the largest int starts again at level 1. At
  // the bound there is no further level, so both labels show the bound, and one below it is the
  // last place where they differ.
  const Case cases[] = {
      {std::numeric_limits<int>::max(), "1", "2"},
      {kBound, bound, bound},
      {kBound - 1, std::to_string(kBound - 1), bound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The level is stored before Restart so that the new run's manager finds it when it starts.
    GetScene().Settings().SetInt("Level", c.stored);
    Restart();
    const Numbers numbers = WithLevelNumbers();
    EXPECT_EQ(numbers.current.Text(), c.current);
    EXPECT_EQ(numbers.next.Text(), c.next);
  }
}

}  // namespace
