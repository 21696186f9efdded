/*
 * Checks how panels affect their siblings, parents and children. A request may have to wait: a
 * dependent panel for its open sibling to close, a parent for its open child to close, a child for
 * its parent to open. In these tests the wait ends when the other panel's progress passes one
 * half, which is watched frame by frame. The remaining tests cover the immediate calls that cut a
 * wait short and the panel properties that change the usual behaviour. Recorded hooks show who
 * moved and when, so tests clear the recorder after setting the scene.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/PanelFixture.h"

namespace {

using panels_testing::PanelFixture;
using panels_testing::PanelState;
using panels_testing::PanelType;
using panels_testing::RecordingPanel;
using Strings = std::vector<std::string>;

class PanelRelativesTest : public PanelFixture {
 protected:
  PanelRelativesTest() { AddManager(); }

  // Brings a panel to fully open without running frames, and without asking for the end hook. A
  // child is opened after its parent, so it has nothing to wait for.
  RecordingPanel& OpenPanel(const std::string& name, engine::SceneObject* parent = nullptr) {
    auto& panel = MakePanel(name, parent);
    panel.OpenImmediately(false);
    return panel;
  }
};

TEST_F(PanelRelativesTest, ADependentSiblingWaitsUntilTheOpenOneHasClosedHalfWay) {
  auto& a = OpenPanel("A");
  auto& b = MakePanel("B");
  Step();
  Rec().Clear();
  b.Open();
  EXPECT_EQ(Rec().Entries(), (Strings{"A OnClose"}));
  EXPECT_TRUE(b.IsWaitingToOpen());
  // The waiting panel remembers which sibling it waits for.
  EXPECT_EQ(b.PreviousDependentPanel(), &a);

  // B starts opening in the frame A's progress reaches 1 - SiblingsToClose.
  while (b.IsWaitingToOpen()) {
    EXPECT_GT(a.Progress(), 0.5f);
    Step();
  }
  EXPECT_LE(a.Progress(), 0.5f);
  EXPECT_EQ(Rec().Entries(), (Strings{"A OnClose", "B OnOpen"}));
  // A has about six of its twelve closing frames left when B starts an opening of eighteen, so A's
  // end comes before B's.
  ASSERT_TRUE(StepUntil(a, PanelState::Closed));
  EXPECT_EQ(Rec().Entries(), (Strings{"A OnClose", "B OnOpen", "A OnCloseEnd"}));
  ASSERT_TRUE(StepUntil(b, PanelState::Opened));
  EXPECT_FALSE(a.Object().ActiveSelf());
}

// An independent panel neither waits for an open sibling nor closes it: A gets no hook and stays
// open.
TEST_F(PanelRelativesTest, IndependentPanelsLeaveTheirSiblingsOpen) {
  auto& a = OpenPanel("A");
  auto& b =
      MakePanel("B", nullptr, [](RecordingPanel& p) { p.SetPanelType(PanelType::Independent); });
  Step();
  Rec().Clear();
  b.Open();
  EXPECT_EQ(Rec().Entries(), (Strings{"B OnOpen"}));
  EXPECT_TRUE(a.IsOpened());
}

TEST_F(PanelRelativesTest, ToggleWhileWaitingToOpenIsIgnored) {
  OpenPanel("A");
  auto& b = MakePanel("B");
  Step();
  b.Open();
  // Clearing after Open drops A's OnClose, so an empty list means that the toggle itself did
  // nothing.
  Rec().Clear();
  b.Toggle();
  EXPECT_TRUE(Rec().Entries().empty());
  EXPECT_TRUE(b.IsWaitingToOpen());
}

// CloseImmediately on an open panel: OnClose from the request, then OnCloseEnd only when notified.
class ImmediateCloseTest : public PanelRelativesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ImmediateCloseTest, FinishesInTheSameCall) {
  const bool notify = GetParam();
  auto& panel = OpenPanel("Win");
  Step();
  Rec().Clear();
  panel.CloseImmediately(notify);
  const Strings expected =
      notify ? Strings{"Win OnClose", "Win OnCloseEnd"} : Strings{"Win OnClose"};
  EXPECT_EQ(Rec().Entries(), expected);
  EXPECT_TRUE(panel.IsClosed());
  EXPECT_EQ(panel.Progress(), 0.0f);
  EXPECT_FALSE(panel.Object().ActiveSelf());
  Rec().Clear();
  // Further frames must not bring a late OnCloseEnd, above all in the case that asked for none.
  Step(3);
  EXPECT_TRUE(Rec().Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Notify, ImmediateCloseTest, ::testing::Bool());

// With an open child the parent's request waits for it (no OnClose); finishing closes the child
// first, and the parent ends closed without waiting.
TEST_F(PanelRelativesTest, CloseImmediatelyFinishesOpenChildrenFirst) {
  auto& parent = OpenPanel("Parent");
  auto& child = OpenPanel("Child", &parent.Object());
  Step();
  Rec().Clear();
  parent.CloseImmediately(true);
  EXPECT_TRUE(parent.IsClosed());
  EXPECT_TRUE(child.IsClosed());
  // Asked through the hierarchy, because a child is also inactive when its parent's object is
  // switched off.
  EXPECT_FALSE(child.Object().ActiveInHierarchy());
  const Strings& hooks = Rec().Entries();
  // Just the first and last entries are fixed; what comes between them is left open.
  ASSERT_GE(hooks.size(), 3u);
  EXPECT_EQ(hooks.front(), "Child OnClose");
  EXPECT_EQ(hooks.back(), "Parent OnCloseEnd");
  EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "Parent OnClose"), 0);
}

// Skipping the wait jumps straight to the opened state, so OnOpen is passed over and only the end
// is announced. The recorder was cleared after A had been told to close.
TEST_F(PanelRelativesTest, OpenImmediatelyFromWaitingGivesOpenEndWithoutOpen) {
  OpenPanel("A");
  auto& b = MakePanel("B");
  Step();
  b.Open();
  ASSERT_TRUE(b.IsWaitingToOpen());
  Rec().Clear();
  b.OpenImmediately(true);
  EXPECT_EQ(Rec().Entries(), (Strings{"B OnOpenEnd"}));
  EXPECT_TRUE(b.IsOpened());
}

TEST_F(PanelRelativesTest, APanelWaitsToCloseWhileAChildIsStillOpen) {
  auto& parent = OpenPanel("Parent");
  auto& child = OpenPanel("Child", &parent.Object());
  Step();
  Rec().Clear();
  parent.Close();
  EXPECT_TRUE(parent.IsWaitingToClose());
  EXPECT_EQ(Rec().Entries(), (Strings{"Child OnClose"}));
  int frames = 0;
  // The limit of 60 frames keeps a parent that never stops waiting from hanging the test.
  while (parent.IsWaitingToClose() && frames++ < 60)
    Step();
  // Checked before the child moves in a frame, so it may trail by one frame.
  EXPECT_LE(child.Progress(), 0.5f);
  // A closing panel moves 1/12, about 0.08, in a frame, so one frame behind the half gives about
  // 0.42. Falling to 0.3 would mean that the parent reacted several frames late.
  EXPECT_GT(child.Progress(), 0.3f);
  EXPECT_EQ(Rec().Entries(), (Strings{"Child OnClose", "Parent OnClose"}));
  ASSERT_TRUE(StepUntil(parent, PanelState::Closed));
  EXPECT_TRUE(child.IsClosed());
}

TEST_F(PanelRelativesTest, OpeningAChildOpensItsParentFirst) {
  auto& parent = MakePanel("Parent");
  auto& child = MakePanel("Child", &parent.Object());
  Step();
  Rec().Clear();
  child.Open();
  EXPECT_TRUE(child.IsWaitingToOpen());  // the parent is below ParentToOpen
  EXPECT_TRUE(parent.IsOpening());
  EXPECT_EQ(Rec().Entries(), (Strings{"Parent OnOpen"}));
  ASSERT_TRUE(StepUntil(child, PanelState::IsOpening));
  // The child starts once the parent has reached half, about nine frames into its opening of
  // eighteen.
  EXPECT_GE(parent.Progress(), 0.5f);
  ASSERT_TRUE(StepUntil(child, PanelState::Opened));
}

// Both children have the same parent; the one without the property stays closed when the parent
// opens.
TEST_F(PanelRelativesTest, ChildrenWithParentOpenWithIt) {
  auto& parent = MakePanel("Parent");
  auto& with = MakePanel("With", &parent.Object(),
                         [](RecordingPanel& p) { p.PanelProperties().WithParent = true; });
  auto& without = MakePanel("Without", &parent.Object());
  Step();
  parent.Open();
  ASSERT_TRUE(StepUntil(with, PanelState::Opened));
  EXPECT_TRUE(without.IsClosed());
}

TEST_F(PanelRelativesTest, PanelUpdateReachesOnlyOpenAndOpeningPanels) {
  auto& a = OpenPanel("A");
  auto& b = MakePanel("B");
  Step();
  // Registration and the set-up frame may already have counted updates, so counting starts here.
  a.updates = 0;
  b.updates = 0;
  Step();
  EXPECT_EQ(a.updates, 1);  // open
  EXPECT_EQ(b.updates, 0);  // closed

  b.Open();  // A closes, B waits
  while (b.IsWaitingToOpen()) {
    const int before = b.updates;
    Step();
    // The frame that ends the wait is left out, since B may get its first update in it.
    if (b.IsWaitingToOpen()) {
      EXPECT_EQ(b.updates, before);
    }
  }
  // A is closing by now, so its count has to stay at this value, through the rest of the close and
  // after it.
  const int closingA = a.updates;
  Step();
  EXPECT_TRUE(a.IsClosing() || a.IsClosed());
  EXPECT_EQ(a.updates, closingA);
  EXPECT_GT(b.updates, 0);  // opening
  ASSERT_TRUE(StepUntil(a, PanelState::Closed));
  Step(5);
  EXPECT_EQ(a.updates, closingA);
}

TEST_F(PanelRelativesTest, AlwaysOnTopComesToTheFrontWhenItOpens) {
  auto& top = MakePanel("Top", nullptr, [](RecordingPanel& p) {
    p.PanelProperties().AlwaysOnTop = true;
    p.SetPanelType(PanelType::Independent);
  });
  // Made after Top, so it is last among the canvas's children until Top opens. The last sibling is
  // drawn over the others, so with two children Top has to move to index 1.
  MakePanel("Later");
  Step();
  top.Open();
  EXPECT_EQ(top.Object().SiblingIndex(), CanvasObject().ChildCount() - 1);
}

// Without this property a closed panel's object is switched off.
TEST_F(PanelRelativesTest, ActiveWhenClosedKeepsTheObjectActive) {
  auto& panel = MakePanel("Hud", nullptr,
                          [](RecordingPanel& p) { p.PanelProperties().ActiveWhenClosed = true; });
  Step();
  EXPECT_TRUE(panel.IsClosed());
  EXPECT_TRUE(panel.Object().ActiveSelf());
}

TEST_F(PanelRelativesTest, AMovedPanelTakesItsNewPlaceInTheTree) {
  auto& parent = MakePanel("Parent");
  auto& loose = MakePanel("Loose");
  Step();
  ASSERT_EQ(loose.GetParentPanel(), nullptr);
  // Only the object is moved and the panel is not told; after the next frame it has to know its
  // new parent.
  loose.Object().SetParent(&parent.Object());
  Step();
  EXPECT_EQ(loose.GetParentPanel(), &parent);
}

}  // namespace
