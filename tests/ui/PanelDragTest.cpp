/*
 * Checks the spring that finishes a released drag, first alone and then inside a draggable panel.
 * The spring tests feed a position and speed through repeated steps and watch the path to the
 * target. The drawer tests go through the panel manager: start a drag, move by pixels with a frame
 * after each move, stop, then run frames until the panel settles. Frames have to run between moves
 * because the release speed comes from recent movement. The last test enters by pointer events
 * instead, and covers blocking.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ui/DragSpring.h"
#include "ui/NuboDraggableContent.h"
#include "ui/PanelFixture.h"

namespace {

using Nuboworks::Panels::DragSpring;
using Nuboworks::Panels::NuboDraggableContent;
using panels_testing::PanelFixture;
using panels_testing::PanelManager;
using panels_testing::PanelState;
using panels_testing::RecordingPanel;

struct SpringCase {
  float position;
  float speed;
  float target;
  float frameSeconds;
};

class DragSpringTest : public ::testing::TestWithParam<SpringCase> {};

// From anywhere, at any frame rate, the spring comes to rest at the target within a second,
// crosses it at most once and overshoots by a few per cent at most.
TEST_P(DragSpringTest, SettlesWithAtMostOneSmallOvershoot) {
  const SpringCase c = GetParam();
  DragSpring::Motion motion{c.position, c.speed};
  int crossings = 0;
  float overshoot = 0;
  // The side of the target the motion is on, kept as a signed offset: two offsets with a negative
  // product lie on opposite sides.
  float side = motion.position - c.target;
  float seconds = 0;
  while (!DragSpring::AtRest(motion, c.target) && seconds < 5) {
    motion = DragSpring::Step(motion, c.target, c.frameSeconds);
    seconds += c.frameSeconds;
    const float offset = motion.position - c.target;
    // An offset within the rest distance counts as arrived, so tiny swings around the target are
    // no crossing.
    if (offset * side < 0 && std::abs(offset) > DragSpring::kRestDistance) ++crossings;
    // An exact hit keeps the old side; storing 0 would make the next product 0 and hide a
    // crossing.
    if (offset != 0) side = offset;
    if (crossings > 0) overshoot = std::max(overshoot, std::abs(offset));
  }
  EXPECT_TRUE(DragSpring::AtRest(motion, c.target));
  // This is tightest for the case with frames of 1/3 s: two steps make 0.67 s, a third would reach
  // 1.0 and fail, so the spring has to cope with very long steps.
  EXPECT_LT(seconds, 1.0f);
  EXPECT_LE(crossings, 1);
  // The allowance grows with the starting speed: 0.05 from standstill, 0.05 + 0.05 * 3 / 3 = 0.1
  // at speed 3.
  EXPECT_LT(overshoot, 0.05f + 0.05f * std::abs(c.speed) / 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, DragSpringTest,
                         ::testing::Values(SpringCase{0.0f, 0.0f, 1.0f, 1.0f / 60},
                                           SpringCase{0.7f, 0.0f, 0.0f, 1.0f / 60},
                                           SpringCase{0.3f, 3.0f, 1.0f, 1.0f / 60},
                                           SpringCase{0.9f, -3.0f, 0.0f, 1.0f / 30},
                                           SpringCase{0.5f, 0.0f, 1.0f, 1.0f / 3}));

TEST(DragSpringStepTest, BadInputComesToRestAtTheTarget) {
  const auto m = DragSpring::Step({NAN, 0.0f}, 1.0f, 1.0f / 60);
  EXPECT_EQ(m.position, 1.0f);
  EXPECT_EQ(m.speed, 0.0f);
}

// A drawer dragged by the manager's drag calls: where it is let go and how fast decides whether
// the spring takes it open or shut.
struct ReleaseCase {
  float dragTo;  // progress at release
  float flick;   // progress per frame over the last tenth of a second; none: the finger rests first
  bool opens;
};

class PanelDragTest : public PanelFixture, public ::testing::WithParamInterface<ReleaseCase> {
 protected:
  PanelDragTest() { AddManager(); }

  // The two drag positions lie 600 pixels apart, so progress is the anchored y divided by 600. All
  // of it is set in the configure step, before the panel registers.
  RecordingPanel& MakeDrawer() {
    return MakePanel("Drawer", nullptr, [](RecordingPanel& p) {
      auto& content = p.Object().AddComponent<NuboDraggableContent>();
      p.Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
      content.SetPanel(p);
      p.Movement().DraggableContent = content;
      p.SetStartDragPosition({0, 0, 0});
      p.SetEndDragPosition({0, 600, 0});
    });
  }
};

TEST_P(PanelDragTest, ReleaseGoesWhereTheFingerSends) {
  const ReleaseCase c = GetParam();
  auto& drawer = MakeDrawer();
  Step();
  ASSERT_TRUE(drawer.IsClosed());
  // Registration already recorded a close; left in, its OnCloseEnd could satisfy the check at the
  // end for a drawer that shuts.
  Rec().Clear();

  PanelManager::StartDragging(drawer);
  EXPECT_TRUE(drawer.IsBeingDragged());
  // The flick covers the last six frames, so the steady part stops short by that much. For 0.3
  // with a flick of 0.03 it goes to 0.12, which is 72 pixels, and six moves of 18 pixels add 108,
  // giving 180 = 0.3 * 600. For 0.6 with -0.05 it goes up to 0.9 first and comes back.
  const float slow = c.dragTo - 6 * c.flick;
  for (int i = 1; i <= 30; ++i) {  // half a second of steady drag
    PanelManager::DragPanel(drawer, {0, 600 * slow / 30});
    Step();
  }
  // Fifteen frames are a quarter of a second, longer than the tenth that counts as the flick, so
  // the steady drag leaves no speed behind.
  if (c.flick == 0) Step(15);
  for (int i = 0; i < 6 && c.flick != 0; ++i) {
    PanelManager::DragPanel(drawer, {0, 600 * c.flick});
    Step();
  }
  EXPECT_NEAR(drawer.Progress(), c.dragTo, 1e-4f);
  EXPECT_NEAR(drawer.GetRectTransform()->AnchoredPosition().y, 600 * c.dragTo, 0.1f);
  PanelManager::StopDragging(drawer);
  EXPECT_FALSE(drawer.IsBeingDragged());

  const PanelState end = c.opens ? PanelState::Opened : PanelState::Closed;
  const float target = c.opens ? 1.0f : 0.0f;
  // Waits for the state and the exact progress together, since either may be reached first; 60
  // frames is the limit.
  for (int i = 0; i < 60 && (drawer.GetPanelState() != end || drawer.Progress() != target); ++i)
    Step();
  EXPECT_EQ(drawer.GetPanelState(), end);
  EXPECT_EQ(drawer.Progress(), target);
  EXPECT_EQ(drawer.GetRectTransform()->AnchoredPosition().y, 600 * target);
  const auto& hooks = Rec().Entries();
  if (c.opens) {
    ASSERT_FALSE(hooks.empty());
    EXPECT_EQ(hooks.back(), "Drawer OnOpenEnd");
  } else {
    // A drawer that goes back shut may do so without any hook, but if hooks ran, the last has to
    // be the end of closing.
    EXPECT_TRUE(hooks.empty() || hooks.back() == "Drawer OnCloseEnd");
    EXPECT_FALSE(drawer.Object().ActiveSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Releases, PanelDragTest,
                         ::testing::Values(ReleaseCase{0.7f, 0.0f, true},       // past half, rested
                                           ReleaseCase{0.3f, 0.0f, false},      // short of half
                                           ReleaseCase{0.3f, 0.03f, true},      // flicked open
                                           ReleaseCase{0.6f, -0.05f, false}));  // flicked shut

TEST_F(PanelFixture, BlockedPanelsTakeNoDrag) {
  // This test uses the plain fixture, which has no manager until one is added.
  AddManager();
  auto& drawer = MakePanel("Drawer", nullptr, [](RecordingPanel& p) {
    auto& content = p.Object().AddComponent<NuboDraggableContent>();
    p.Movement().DraggableContent = content;
  });
  Step();
  drawer.BlockEvents(nullptr);
  engine::PointerEventData down;
  down.pointerId = 0;
  drawer.OnPointerDown(down);
  EXPECT_FALSE(drawer.IsBeingDragged());
  drawer.UnblockEvents(nullptr);
  drawer.OnPointerDown(down);
  EXPECT_TRUE(drawer.IsBeingDragged());
  Step();  // no finger 0 on the screen: the drag ends
  EXPECT_FALSE(drawer.IsBeingDragged());
}

}  // namespace
