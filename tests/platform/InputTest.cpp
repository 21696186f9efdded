/*
 * Queues touches and mouse events and checks the touches, buttons and pointer events that a frame
 * then sees. InputTest adds an Input system to its scene, and queued events take effect only when
 * Step runs a frame, so tests queue first, step, then look. The dpi and window point tests are
 * plain calculations and need no scene.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/ScreenMetrics.h"
#include "platform/scene/Component.h"
#include "support/SceneFixture.h"

namespace {

using engine::Input;
using engine::PointerEvent;
using engine::TouchPhase;

class InputTest : public testing_support::SceneFixture {
 protected:
  // The base fixture is built first, so the scene already exists when the system is added to it.
  InputTest() : input_(&GetScene().AddSystem<Input>()) {}
  Input& In() { return *input_; }
  TouchPhase FirstPhase() { return In().GetTouch(0).phase; }

 private:
  Input* input_;
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesOneFrameAtATime) {
  In().QueueTouch(77, TouchPhase::Began, {100, 200});
  EXPECT_EQ(In().TouchCount(), 0) << "applied at the frame's input step, not before";
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  // The queued id 77 is not passed on: Input gives out small ids of its own, starting at 0.
  EXPECT_EQ(In().GetTouch(0).fingerId, 0);
  EXPECT_EQ(In().GetTouch(0).position, glm::vec2(100, 200));
  EXPECT_EQ(FirstPhase(), TouchPhase::Began);
  Step();
  EXPECT_EQ(FirstPhase(), TouchPhase::Stationary);
  In().QueueTouch(77, TouchPhase::Moved, {110, 190});
  In().QueueTouch(77, TouchPhase::Moved, {120, 195});
  Step();
  EXPECT_EQ(FirstPhase(), TouchPhase::Moved);
  // From (100, 200) through (110, 190) to (120, 195): (10, -10) plus (10, 5) gives (20, -5).
  EXPECT_EQ(In().GetTouch(0).deltaPosition, glm::vec2(20, -5)) << "moves add up over a frame";
  Step();
  EXPECT_EQ(In().GetTouch(0).deltaPosition, glm::vec2(0, 0));
  // An ended touch stays listed for one frame, so that its Ended phase can be seen, and is gone in
  // the next.
  In().QueueTouch(77, TouchPhase::Ended, {120, 195});
  Step();
  EXPECT_EQ(FirstPhase(), TouchPhase::Ended);
  Step();
  EXPECT_EQ(In().TouchCount(), 0);
}

TEST_F(InputTest, AQuickTapIsSeenDownForAFrameBeforeItEnds) {
  // Down and up between two frames, then down again: nothing is lost and the order holds.
  In().InjectPress({10, 10});
  In().InjectRelease({10, 10});
  In().InjectPress({30, 30});
  // The three events take three frames: a release waits for the frame after its press, and the
  // second press waits behind it so that the order holds.
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(FirstPhase(), TouchPhase::Began);
  EXPECT_TRUE(In().MouseButtonDown(Input::kLeftButton));
  EXPECT_FALSE(In().MouseButtonUp(Input::kLeftButton));
  Step();
  EXPECT_EQ(FirstPhase(), TouchPhase::Ended);
  EXPECT_TRUE(In().MouseButtonUp(Input::kLeftButton));
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(FirstPhase(), TouchPhase::Began);
  EXPECT_EQ(In().GetTouch(0).position, glm::vec2(30, 30));
  EXPECT_EQ(In().PendingCount(), 0u);
}

TEST_F(InputTest, TheFirstTouchIsTheOldestFingerStillDown) {
  In().QueueTouch(5, TouchPhase::Began, {1, 1});
  In().QueueTouch(9, TouchPhase::Began, {2, 2});
  Step();
  ASSERT_EQ(In().TouchCount(), 2);
  EXPECT_EQ(In().GetTouch(0).position, glm::vec2(1, 1));
  EXPECT_EQ(In().GetTouch(1).fingerId, 1);
  // A cancelled touch is listed for one last frame, just as an ended one is.
  In().QueueTouch(5, TouchPhase::Cancelled, {1, 1});
  Step();
  EXPECT_EQ(FirstPhase(), TouchPhase::Cancelled);
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(In().GetTouch(0).position, glm::vec2(2, 2));
  // A new finger takes the lowest free id, and goes after the older one.
  In().QueueTouch(12, TouchPhase::Began, {3, 3});
  Step();
  ASSERT_EQ(In().TouchCount(), 2);
  // Position in the list goes by age and not by id: finger 9 keeps id 1 but is now first, while
  // finger 12 gets the freed id 0 and comes second.
  EXPECT_EQ(In().GetTouch(1).fingerId, 0);
  EXPECT_EQ(In().GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, ClicksCountAsTouchesUnlessTurnedOff) {
  In().QueueMouseMove({50, 60});
  Step();
  EXPECT_EQ(In().MousePosition(), glm::vec2(50, 60));
  EXPECT_EQ(In().TouchCount(), 0) << "hovering is no touch";
  In().InjectPress({50, 60});
  Step();
  In().InjectMove({70, 60});
  Step();
  ASSERT_EQ(In().TouchCount(), 1);
  EXPECT_EQ(FirstPhase(), TouchPhase::Moved);
  EXPECT_TRUE(In().MouseButton(Input::kLeftButton));
  In().InjectRelease({70, 60});
  // The first step shows the touch as ended and the second removes it.
  Step(2);
  EXPECT_EQ(In().TouchCount(), 0);

  // Changed while no touch is down. From here a left click still counts as a button but makes no
  // touch.
  In().SetMouseClicksAsTouches(false);
  In().QueueMouseButton(Input::kRightButton, true, {5, 5});
  In().InjectPress({5, 5});
  Step();
  EXPECT_EQ(In().TouchCount(), 0);
  EXPECT_TRUE(In().MouseButtonDown(Input::kLeftButton));
  EXPECT_TRUE(In().MouseButton(Input::kRightButton));
  EXPECT_FALSE(In().MouseButton(7)) << "no such button";
}

TEST_F(InputTest, PointerEventsComeInOrderToTheFrameAndToListeners) {
  std::vector<PointerEvent::Type> heard;
  auto connection = In().Pointer.Subscribe([&](const PointerEvent& e) { heard.push_back(e.type); });
  In().QueueTouch(1, TouchPhase::Began, {0, 0});
  In().QueueTouch(1, TouchPhase::Moved, {4, 3});
  In().QueueTouch(2, TouchPhase::Began, {9, 9});
  Step();
  using T = PointerEvent::Type;
  EXPECT_EQ(heard, (std::vector<T>{T::Down, T::Move, T::Down}));
  ASSERT_EQ(In().PointerEvents().size(), 3u);
  // The delta is measured from the same finger's last position, here (0, 0).
  EXPECT_EQ(In().PointerEvents()[1].delta, glm::vec2(4, 3));
  // The finger queued as 2 gets pointer id 1, the lowest one free while the first finger holds 0.
  EXPECT_EQ(In().PointerEvents()[2].pointerId, 1);
  Step();
  EXPECT_TRUE(In().PointerEvents().empty());
  // Moves and releases of fingers that are not down mean nothing.
  In().QueueTouch(40, TouchPhase::Moved, {1, 1});
  In().QueueTouch(41, TouchPhase::Ended, {1, 1});
  Step();
  EXPECT_TRUE(In().PointerEvents().empty());
  // Fingers 1 and 2 are still down: a finger that rests makes no pointer events but remains a
  // touch.
  EXPECT_EQ(In().TouchCount(), 2);
  // The listener writes to heard, a local, so it is disconnected before heard goes out of scope.
  connection.Disconnect();
}

TEST_F(InputTest, UpdateHooksSeeTheFramesInput) {
  // Input is delivered before the per-frame hooks of the same frame.
  struct Reader : engine::Component {
    int* seen;
    explicit Reader(int* s) : seen(s) {}
    void OnUpdate() override {
      if (auto* input = Input::Of(GetScene());
          input && input->TouchCount() > 0 && input->GetTouch(0).phase == TouchPhase::Began)
        ++*seen;
    }
  };
  int seen = 0;
  Create("reader").AddComponent<Reader>(&seen);
  // A frame without input comes first, so a count of 1 can come only from the frame that delivers
  // the press. If hooks ran before input, seen would still be 0.
  Step();
  In().InjectPress({1, 1});
  Step();
  EXPECT_EQ(seen, 1);
}

TEST_F(InputTest, AskingForATouchThatIsNotThereIsHarmless) {
  engine::ScopedLogCapture log;
  const engine::Touch t = In().GetTouch(3);
  EXPECT_EQ(t.fingerId, -1);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_TRUE(log.Contains("touch 3"));
}

TEST(DpiTest, UnusableReportsFallBackTo96) {
  const float inf = std::numeric_limits<float>::infinity();
  // The 0.5 row shows that a report must be more than positive and finite to be used.
  const struct {
    float reported;
    float expected;
  } cases[] = {{0, 96},    {-20, 96}, {std::nanf(""), 96}, {inf, 96},
               {0.5f, 96}, {72, 72},  {326, 326}};
  for (const auto& c : cases)
    EXPECT_EQ(engine::SaneDpi(c.reported), c.expected) << c.reported;
  Input input;
  EXPECT_EQ(input.Dpi(), 96);
  // SetDpi goes through the same fallback, so a report of 0 leaves 96 in place.
  input.SetDpi(0);
  EXPECT_EQ(input.Dpi(), 96);
  input.SetDpi(160);
  EXPECT_EQ(input.Dpi(), 160);
}

TEST(WindowPointTest, WindowPointsBecomeDrawablePixelsWithYUp) {
  // Points are scaled by drawable over window size, then y is flipped. In the high DPI row the
  // scale is 2, so (100, 200) gives x 200 and y 1920 - 400 = 1520; in the last row it is 1, so y
  // is 100 - 10 = 90.
  const struct {
    glm::vec2 point;
    glm::ivec2 window;
    glm::ivec2 drawable;
    glm::vec2 pixels;
  } cases[] = {
      {{0, 0}, {540, 960}, {540, 960}, {0, 960}},           // top-left corner
      {{540, 960}, {540, 960}, {540, 960}, {540, 0}},       // bottom-right corner
      {{100, 200}, {540, 960}, {1080, 1920}, {200, 1520}},  // high DPI: twice the pixels
      {{10, 10}, {0, 0}, {100, 100}, {10, 90}},             // no window size yet: no scaling
  };
  for (const auto& c : cases) {
    const glm::vec2 p = engine::WindowPointToPixels(c.point, c.window, c.drawable);
    EXPECT_EQ(p, c.pixels) << c.point.x << "," << c.point.y;
  }
}

// The screen controls hear each event first; a touch whose Down they took stays theirs.
TEST_F(InputTest, RoutingListenersClaimTouchesBeforeTheGameHearsThem) {
  // Routing hands out the event by non-const reference, so what a listener sets in consumed is
  // seen by the Pointer listeners after it.
  auto routing = In().Routing.Subscribe([](PointerEvent& e) {
    if (e.type == PointerEvent::Type::Down && e.position.x < 100) e.consumed = true;
  });
  std::vector<bool> heard;
  auto pointer =
      In().Pointer.Subscribe([&](const PointerEvent& e) { heard.push_back(e.consumed); });
  In().QueueTouch(1, TouchPhase::Began, {50, 50});   // taken
  In().QueueTouch(2, TouchPhase::Began, {500, 50});  // left to the game
  Step();
  EXPECT_TRUE(In().GetTouch(0).claimed);
  EXPECT_FALSE(In().GetTouch(1).claimed);
  In().QueueTouch(1, TouchPhase::Moved, {600, 50});
  In().QueueTouch(2, TouchPhase::Moved, {60, 50});
  In().QueueTouch(1, TouchPhase::Ended, {600, 50});
  Step();
  // In order: Down 1, Down 2, Move 1, Move 2, Up 1. The claim is settled at the Down, so finger 1
  // stays claimed at x 600 and finger 2 stays with the game at x 60. Claimed events still reach
  // Pointer listeners, marked as consumed.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_TRUE(In().PointerEvents()[0].consumed);
  EXPECT_FALSE(In().PointerEvents()[1].consumed);
  routing.Disconnect();
  pointer.Disconnect();
}

}  // namespace
