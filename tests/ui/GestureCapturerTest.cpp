/*
 * Drives gesture capturers with simulated presses, moves and releases, and checks how they judge a
 * movement and who else hears the pointer. A press opens an attempt, and a long enough movement
 * settles it by direction. A capturer that accepts blocks the button inside it and keeps the press
 * from its parent; one that declines lets the press through. Order counts as much as content, so
 * handlers, events and triggers write into one shared recorder whose entries are compared as a
 * list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/PointerEventTrigger.h"
#include "support/KitFixture.h"
#include "ui/IGestureHandler.h"
#include "ui/NuboButton.h"
#include "ui/NuboEventsPropagator.h"
#include "ui/NuboGestureCapturer.h"

namespace {

using Nuboworks::Panels::GestureState;
using Nuboworks::Panels::GestureType;
using Nuboworks::Panels::NuboButton;
using Nuboworks::Panels::NuboEventsPropagator;
using Nuboworks::Panels::NuboGestureCapturer;
using Entries = std::vector<std::string>;

constexpr glm::vec2 kCentre{540, 960};

// Hears a capturer's notifications as its object's gesture handler does.
class RecordingHandler : public engine::Component, public Nuboworks::Panels::IGestureHandler {
 public:
  explicit RecordingHandler(testing_support::Recorder& rec) : rec_(&rec) {}
  void OnGestureAttemptBegin() override { rec_->Add("handler attempt begin"); }
  void OnGestureAttemptEnd(bool result) override {
    rec_->Add(std::string("handler attempt end ") + (result ? "true" : "false"));
  }
  void OnGestureStart() override { rec_->Add("handler start"); }
  void OnGestureEnd() override { rec_->Add("handler end"); }

 private:
  // Not owned: the recorder has to outlive the component.
  testing_support::Recorder* rec_;
};

class GestureCapturerTest : public kit_testing::KitFixture {
 protected:
  // Makes a control with a capturer of the given type. Nested controls in these tests are placed
  // at half their parent's size, such as {400, 400} in an 800 by 800 strip, which puts them in its
  // middle, so one press at kCentre lands on both.
  NuboGestureCapturer& Capturer(const std::string& name, GestureType type,
                                engine::SceneObject* parent = nullptr,
                                const glm::vec2& at = kCentre, const glm::vec2& size = {800, 800}) {
    auto& capturer = Control(name, parent, at, size).AddComponent<NuboGestureCapturer>();
    capturer.CaptureType = type;
    return capturer;
  }
};

struct DecisionCase {
  GestureType type;
  glm::vec2 moved;  // pixels, in one frame after the press
  GestureState expected;
};

class GestureDecisionTest : public GestureCapturerTest,
                            public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(GestureDecisionTest, TheFirstMovementDecidesByDirectionAndDistance) {
  const DecisionCase c = GetParam();
  NuboGestureCapturer& capturer = Capturer("Area", c.type);
  Press(kCentre);
  Move(kCentre + c.moved);
  EXPECT_EQ(capturer.GestureState(), c.expected);
  Release(kCentre + c.moved);
  // The release ends the attempt whatever was decided: Active and still undecided capturers both
  // go back to NotPossible.
  EXPECT_EQ(capturer.GestureState(), GestureState::NotPossible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GestureDecisionTest,
    ::testing::Values(
        DecisionCase{GestureType::Horizontal, {0.0f, 0.0f}, GestureState::Possible},  // still
        DecisionCase{GestureType::Horizontal, {0.05f, 0.0f}, GestureState::Possible},
        DecisionCase{GestureType::Horizontal, {0.11f, 0.0f}, GestureState::Active},
        DecisionCase{GestureType::Horizontal, {-30.0f, 0.0f}, GestureState::Active},
        DecisionCase{GestureType::Horizontal, {18.0f, 10.0f}, GestureState::Active},  // 29 deg
        DecisionCase{GestureType::Horizontal, {16.0f, 10.0f}, GestureState::NotPossible},
        DecisionCase{GestureType::Horizontal, {20.0f, 20.0f}, GestureState::NotPossible},
        DecisionCase{GestureType::Vertical, {0.0f, -30.0f}, GestureState::Active},
        DecisionCase{GestureType::Vertical, {30.0f, 0.0f}, GestureState::NotPossible},
        DecisionCase{GestureType::Any, {3.0f, 3.0f}, GestureState::Active},
        DecisionCase{GestureType::Any, {0.05f, 0.0f}, GestureState::Possible},
        DecisionCase{GestureType::DontCapture, {30.0f, 0.0f}, GestureState::NotPossible}));

TEST_F(GestureCapturerTest, AGestureBlocksTheButtonsInsideUntilTheFrameEndsAfterTheRelease) {
  NuboGestureCapturer& capturer = Capturer("Strip", GestureType::Horizontal);
  capturer.Object().AddComponent<RecordingHandler>(Rec());
  auto& button =
      Control("Button", &capturer.Object(), {400, 400}, {200, 200}).AddComponent<NuboButton>();
  // The proof of blocking is that "click" is absent from the first list of entries below.
  button.OnClick.SubscribeForever(Rec().Callback("click"));
  capturer.OnGestureAttemptBegin.SubscribeForever(Rec().Callback("attempt begin"));
  capturer.OnGestureAttemptEnd.SubscribeForever(
      [&](bool result) { Rec().Add(std::string("attempt end ") + (result ? "true" : "false")); });
  capturer.OnGestureStart.SubscribeForever(Rec().Callback("start"));
  // Samples the button at the moment the gesture ends. The block must still hold then, because the
  // same release could otherwise click the button; it is lifted by the time Release() returns.
  capturer.OnGestureEnd.SubscribeForever(
      [&] { Rec().Add(button.IsButtonEnabled() ? "end, button enabled" : "end, button blocked"); });

  Press(kCentre);
  EXPECT_EQ(button.CurrentState(), engine::Button::State::Pressed);
  Move(kCentre + glm::vec2(4, 0));  // under the drag threshold: only the gesture stops it
  EXPECT_FALSE(button.IsButtonEnabled());
  EXPECT_EQ(button.CurrentState(), engine::Button::State::Normal)
      << "the pressed look goes at once";
  Release(kCentre + glm::vec2(4, 0));
  EXPECT_TRUE(button.IsButtonEnabled()) << "unblocked when the release's frame ended";
  // At each stage the capturer's event comes before the handler on its object, and the attempt is
  // closed with true before the gesture starts.
  EXPECT_EQ(Rec().Entries(), (Entries{"attempt begin", "handler attempt begin", "attempt end true",
                                      "handler attempt end true", "start", "handler start",
                                      "end, button blocked", "handler end"}));

  // A still tap is no gesture: the capturer declines on release and the button clicks.
  Rec().Clear();
  // With no movement the attempt is still open at the release, so the button is not blocked. The
  // click comes first and the attempt ends with false after it.
  Press(kCentre);
  Release(kCentre);
  EXPECT_EQ(Rec().Entries(), (Entries{"attempt begin", "handler attempt begin", "click",
                                      "attempt end false", "handler attempt end false"}));
}

struct NestingCase {
  GestureType outer;
  GestureType inner;
  glm::vec2 moved;
  GestureState outerState;
  GestureState innerState;
};

class GestureNestingTest : public GestureCapturerTest,
                           public ::testing::WithParamInterface<NestingCase> {};

// The element under the finger decides first; its parent gets the press only when it declines.
TEST_P(GestureNestingTest, TheInnerCapturerGoesFirst) {
  const NestingCase c = GetParam();
  NuboGestureCapturer& outer = Capturer("List", c.outer, nullptr, kCentre, {1000, 1800});
  NuboGestureCapturer& inner = Capturer("Strip", c.inner, &outer.Object(), {500, 900}, {900, 400});
  Press(kCentre);
  Move(kCentre + c.moved);
  // The outer capturer gets the press only once the inner one has declined, so it is given one
  // more frame to reach its own decision before the states are read.
  Step();
  EXPECT_EQ(inner.GestureState(), c.innerState);
  EXPECT_EQ(outer.GestureState(), c.outerState);
}

// In the first two rows the inner strip takes the sideways drag, and the outer capturer stays
// NotPossible although its own type would accept that movement. In the last two the inner one
// declines, by direction or because it captures nothing, and the same movement makes the outer one
// Active.
INSTANTIATE_TEST_SUITE_P(Cases, GestureNestingTest,
                         ::testing::Values(NestingCase{GestureType::Horizontal,
                                                       GestureType::Horizontal,
                                                       {30, 0},
                                                       GestureState::NotPossible,
                                                       GestureState::Active},
                                           NestingCase{GestureType::Any,
                                                       GestureType::Horizontal,
                                                       {30, 0},
                                                       GestureState::NotPossible,
                                                       GestureState::Active},
                                           NestingCase{GestureType::Vertical,
                                                       GestureType::Horizontal,
                                                       {0, 30},
                                                       GestureState::Active,
                                                       GestureState::NotPossible},
                                           NestingCase{GestureType::Horizontal,
                                                       GestureType::DontCapture,
                                                       {30, 0},
                                                       GestureState::Active,
                                                       GestureState::NotPossible}));

struct PassCase {
  const char* what;
  std::vector<glm::vec2> path;  // the press, the moves, and the release at the last point
  Entries parentHears;
};

class PropagationTest : public GestureCapturerTest,
                        public ::testing::WithParamInterface<PassCase> {};

// An item with its own capturer over a parent that takes everything: the press and the drag's
// begin wait for the capturer; drags and the release go on at once.
TEST_P(PropagationTest, TheParentHearsOnlyWhatTheCapturerLetsThrough) {
  const PassCase c = GetParam();
  auto& parent = Control("Parent", nullptr, kCentre, {1000, 1000});
  auto& trigger = parent.AddComponent<engine::PointerEventTrigger>();
  // Records each of the six trigger events under its kind. The last branch of the chain catches
  // whatever is left, here "end drag", so a further kind needs a branch of its own.
  for (const char* kind : {"down", "up", "click", "begin drag", "drag", "end drag"}) {
    engine::Event<const engine::PointerEventData&>* event =
        std::string(kind) == "down"         ? &trigger.Down
        : std::string(kind) == "up"         ? &trigger.Up
        : std::string(kind) == "click"      ? &trigger.Click
        : std::string(kind) == "begin drag" ? &trigger.BeginDrag
        : std::string(kind) == "drag"       ? &trigger.Drag
                                            : &trigger.EndDrag;
    event->SubscribeForever(Rec().Callback(kind));
  }
  auto& item = Capturer("Item", GestureType::Horizontal, &parent, {500, 500}, {600, 600});
  auto& propagator = item.Object().AddComponent<NuboEventsPropagator>();

  Press(c.path.front());
  // The press is held back at once, before any movement has shown whose it is.
  EXPECT_TRUE(propagator.IsBlocked()) << c.what;
  // Moves through the points between the first and the last; the last serves the release alone.
  // The tap's two points give no move, and the four of a drag give two moves and a release where
  // the second one ended.
  for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
    Move(c.path[i]);
  Release(c.path.back());
  EXPECT_EQ(Rec().Entries(), c.parentHears) << c.what;
}

// In the swipe the parent gets drags and a release without a press before them. In the vertical
// drag the first "drag" arrives ahead of "down" and "begin drag", since drags are passed on at
// once while those two wait for the capturer to decline. A parent's handlers therefore cannot
// count on a press coming first.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropagationTest,
    ::testing::Values(PassCase{"a still tap is declined: the parent gets the whole tap",
                               {kCentre, kCentre},
                               {"down", "up", "click"}},
                      PassCase{"a swipe is the capturer's: no press, no drag begin, no click",
                               {kCentre, kCentre + glm::vec2(20, 0), kCentre + glm::vec2(40, 0),
                                kCentre + glm::vec2(40, 0)},
                               {"drag", "drag", "up", "end drag"}},
                      PassCase{"a vertical drag is declined: the held press and drag begin follow",
                               {kCentre, kCentre + glm::vec2(0, 20), kCentre + glm::vec2(0, 40),
                                kCentre + glm::vec2(0, 40)},
                               {"drag", "down", "begin drag", "drag", "up", "end drag"}}));

}  // namespace
