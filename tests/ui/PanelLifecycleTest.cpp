/*
 * Follows single panels through registration, opening, closing and destruction, and checks how the
 * manager finds and starts them. The recorder keeps hooks and events in one list, so comparing the
 * list checks both what ran and in which order. Making a panel already records hooks, and the
 * first frame finishes its initial close; tests therefore usually step once and clear the recorder
 * before the part they examine. Most tests have a manager from the start, while the last group
 * adds it after the panels to see its start-up pass.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "ui/PanelFixture.h"

namespace {

using panels_testing::NuboPanel;
using panels_testing::OtherPanel;
using panels_testing::PanelFixture;
using panels_testing::PanelManager;
using panels_testing::PanelState;
using panels_testing::RecordingPanel;
using Strings = std::vector<std::string>;

class PanelLifecycleTest : public PanelFixture {
 protected:
  PanelLifecycleTest() { AddManager(); }
};

// OnInit and OnClose run inside MakePanel, when the object is made active; the close needs a frame
// to finish and then switches the object off again.
TEST_F(PanelLifecycleTest, ARegisteredPanelIsInitialisedAndClosedOverItsFirstFrame) {
  engine::ScopedLogCapture log;
  auto& panel = MakePanel("Start");
  EXPECT_TRUE(log.Contains("OnInit Start"));
  EXPECT_EQ(Rec().Entries(), (Strings{"Start OnInit", "Start OnClose"}));
  EXPECT_EQ(panel.GetPanelState(), PanelState::IsClosing);
  Step();
  EXPECT_EQ(Rec().Entries(), (Strings{"Start OnInit", "Start OnClose", "Start OnCloseEnd"}));
  EXPECT_TRUE(panel.IsClosed());
  EXPECT_FALSE(panel.Object().ActiveSelf());
  ASSERT_NE(panel.GetAnimator(), nullptr);
  EXPECT_NE(panel.GetAnimator()->Controller(), nullptr);
}

// The initial close is begun and then overtaken by the opening in the same call, so no OnCloseEnd
// comes between them.
TEST_F(PanelLifecycleTest, OpenOnStartOpensAtRegistration) {
  auto& panel = MakePanel("Start", nullptr,
                          [](RecordingPanel& p) { p.PanelProperties().OpenOnStart = true; });
  EXPECT_EQ(Rec().Entries(), (Strings{"Start OnInit", "Start OnClose", "Start OnOpen"}));
  ASSERT_TRUE(StepUntil(panel, PanelState::Opened));
  EXPECT_EQ(Rec().Entries().back(), "Start OnOpenEnd");
}

// The default controller's clips set the pace (0.3 s open, 0.2 s close) and the look.
TEST_F(PanelLifecycleTest, TheDefaultClipsDriveOpeningAndClosing) {
  auto& panel = MakePanel("Win");
  Step();
  Rec().Clear();
  panel.Open();
  EXPECT_EQ(Rec().Entries(), (Strings{"Win OnOpen"}));
  EXPECT_TRUE(panel.Object().ActiveSelf());

  int frames = 0;
  float last = panel.Progress();
  while (panel.IsOpening() && frames < 100) {
    Step();
    ++frames;
    // The frame that finishes the opening is left out of the strict comparison; the end value is
    // checked exactly after the loop.
    if (panel.IsOpening()) {
      EXPECT_GT(panel.Progress(), last);
      last = panel.Progress();
    }
  }
  EXPECT_TRUE(panel.IsOpened());
  EXPECT_NEAR(frames, 18, 1);  // 0.3 s at 60 frames a second
  EXPECT_EQ(panel.Progress(), 1.0f);
  EXPECT_EQ(Rec().Entries(), (Strings{"Win OnOpen", "Win OnOpenEnd"}));
  EXPECT_NEAR(panel.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(panel.Alpha(), 1.0f, 1e-4f);

  panel.Close();
  EXPECT_TRUE(panel.IsClosing());
  Step(6);  // 0.1 s: half way through the closing clip
  EXPECT_NEAR(panel.Progress(), 0.5f, 0.02f);
  EXPECT_NEAR(panel.GetTransform().LocalScale().x, 0.925f, 0.01f);
  // The whole close takes 0.2 * 60 = 12 frames and six have run, so about six remain of the ten
  // allowed.
  EXPECT_TRUE(StepUntil(panel, PanelState::Closed, 10));
  EXPECT_EQ(Rec().Entries(),
            (Strings{"Win OnOpen", "Win OnOpenEnd", "Win OnClose", "Win OnCloseEnd"}));
  EXPECT_NEAR(panel.Alpha(), 0.0f, 1e-4f);
  EXPECT_FALSE(panel.Object().ActiveSelf());
}

TEST_F(PanelLifecycleTest, AClosingPanelReversesFromWhereItIs) {
  auto& panel = MakePanel("Shop");
  Step();
  panel.Open();
  // Nine frames are 0.15 s, about half of the 0.3 s opening, so the panel is neither at the start
  // nor at the end when it is told to close.
  Step(9);
  const float halfway = panel.Progress();
  panel.Close();
  Step();
  EXPECT_LT(panel.Progress(), halfway);
  EXPECT_GT(panel.Progress(), 0.0f);
  // Played back along the opening clip, not from the closing clip's start.
  EXPECT_GT(panel.GetTransform().LocalScale().x, 0.9f);
  // The state has to get all the way to closed, not just turn around.
  EXPECT_TRUE(StepUntil(panel, PanelState::Closed, 30));
}

// Covers a second Open while opening, an Open when already open and a second Close while closing.
// Of the last three calls just the first Close changes the state, hence the single entry.
TEST_F(PanelLifecycleTest, RequestsThatMatchTheStateRunNoHook) {
  auto& panel = MakePanel("Lose");
  Step();
  panel.Open();
  Rec().Clear();
  panel.Open();
  EXPECT_TRUE(Rec().Entries().empty());
  ASSERT_TRUE(StepUntil(panel, PanelState::Opened));
  Rec().Clear();
  panel.Open();
  panel.Close();
  panel.Close();
  EXPECT_EQ(Rec().Entries(), (Strings{"Lose OnClose"}));
}

TEST_F(PanelLifecycleTest, ExceptionsFromHooksAreLoggedAndSwallowed) {
  // Throws in place of recording. A throwing hook must not stop what follows it: the event is
  // still raised and the animation still reaches its end.
  struct Faulty : RecordingPanel {
    using RecordingPanel::RecordingPanel;
    void OnOpen() override { throw std::runtime_error("broken screen"); }
  };
  auto& panel = MakePanel<Faulty>("Faulty");
  // The initial close finishes before the log capture begins, so the captured message comes from
  // Open.
  Step();
  bool raised = false;
  panel.OnPanelOpen.SubscribeForever([&] { raised = true; });
  engine::ScopedLogCapture log;
  panel.Open();
  EXPECT_TRUE(log.Contains("broken screen"));
  EXPECT_TRUE(raised);
  EXPECT_TRUE(StepUntil(panel, PanelState::Opened));
}

TEST_F(PanelLifecycleTest, EventsFollowTheirHooks) {
  auto& panel = MakePanel("Settings");
  Step();
  Rec().Clear();
  panel.OnPanelOpen.SubscribeForever(Rec().Callback("event open"));
  panel.OnPanelOpenEnd.SubscribeForever(Rec().Callback("event open end"));
  panel.OnPanelClose.SubscribeForever(Rec().Callback("event close"));
  panel.OnPanelCloseEnd.SubscribeForever(Rec().Callback("event close end"));
  // Both calls run to the end without a frame in between. Passing true asks for the end hooks and
  // events as well, so the full sequence of eight entries appears, each hook directly before its
  // event.
  panel.OpenImmediately(true);
  panel.CloseImmediately(true);
  EXPECT_EQ(Rec().Entries(),
            (Strings{"Settings OnOpen", "event open", "Settings OnOpenEnd", "event open end",
                     "Settings OnClose", "event close", "Settings OnCloseEnd", "event close end"}));
}

// OtherPanel derives from RecordingPanel, so a look-up of the base type could match any of these
// panels; the one registered first is the answer.
TEST_F(PanelLifecycleTest, LookUpsByTypeFollowRegistryOrder) {
  auto& first = MakePanel("First");
  auto& other = MakePanel<OtherPanel>("Other");
  auto& second = MakePanel("Second");
  Step();
  EXPECT_EQ(PanelManager::GetPanel<RecordingPanel>(), &first);
  EXPECT_EQ(PanelManager::GetPanel<OtherPanel>(), &other);
  // No panel of this type is made, so opening it by type has to return null and run no hook.
  struct Missing : NuboPanel {};
  Rec().Clear();
  EXPECT_EQ(PanelManager::Open<Missing>(), nullptr);
  EXPECT_EQ(PanelManager::Open<OtherPanel>(), &other);
  EXPECT_EQ(Rec().Entries(), (Strings{"Other OnOpen"}));

  // Asked again after panels come and go, the answers follow.
  GetScene().Destroy(first.Object());
  // Destruction is followed by a frame before the look-ups are asked again.
  GetScene().Destroy(other.Object());
  Step();
  EXPECT_EQ(PanelManager::GetPanel<RecordingPanel>(), &second);
  EXPECT_EQ(PanelManager::GetPanel<OtherPanel>(), nullptr);
  auto& late = MakePanel<OtherPanel>("Late");
  Step();
  EXPECT_EQ(PanelManager::GetPanel<OtherPanel>(), &late);
  // Late is a RecordingPanel too, but it registered after Second, so the base type still gives
  // Second.
  EXPECT_EQ(PanelManager::GetPanel<RecordingPanel>(), &second);
}

TEST_F(PanelLifecycleTest, ADestroyedPanelLeavesTheRegistry) {
  auto& panel = MakePanel<OtherPanel>("Gone");
  Step();
  GetScene().Destroy(panel.Object());
  Step();
  EXPECT_EQ(PanelManager::GetPanel<OtherPanel>(), nullptr);
  // One more frame runs the manager after the panel has gone, which would show up a leftover use
  // of it.
  Step();
}

TEST_F(PanelLifecycleTest, ThereIsOneManager) {
  EXPECT_NE(PanelManager::Instance(), nullptr);
}

// Panels that exist before the manager: the manager's start closes every root over the next
// frames (with OnCloseEnd) and its descendants at once (without), then opens OpenOnStart panels.
class ManagerStartTest : public PanelFixture {};

// The panels register with no manager present, so their initialisation is over and their parents
// are known before it starts. The recorder is cleared just before the manager is made, so the list
// holds what its start does: nothing for Child, which is closed without a hook.
TEST_F(ManagerStartTest, StartClosesRootsSlowlyDescendantsAtOnceThenOpensStartPanels) {
  auto& root = MakePanel("Root");
  auto& child = MakePanel("Child", &root.Object());
  auto& start = MakePanel("Start", nullptr, [](RecordingPanel& p) {
    p.PanelProperties().OpenOnStart = true;
    // Being independent, it does not have to wait for its sibling Root to close, so its OnOpen
    // comes within the manager's start.
    p.SetPanelType(panels_testing::PanelType::Independent);
  });
  EXPECT_EQ(child.GetParentPanel(), &root);
  EXPECT_EQ(start.GetParentPanel(), nullptr);
  root.Open();  // without a manager nothing moves yet
  Rec().Clear();

  engine::ScopedLogCapture log;
  Create("Panels").AddComponent<PanelManager>();
  EXPECT_FALSE(log.Contains("OnInit"));  // each panel is initialised once in its life
  EXPECT_TRUE(child.IsClosed());
  EXPECT_EQ(Rec().Entries(), (Strings{"Root OnClose", "Start OnClose", "Start OnOpen"}));
  EXPECT_TRUE(start.IsOpening());
  Step();
  EXPECT_TRUE(root.IsClosed());
  EXPECT_EQ(Rec().Entries().back(), "Root OnCloseEnd");
  EXPECT_TRUE(StepUntil(start, PanelState::Opened));
}

TEST_F(ManagerStartTest, TwoManagersAreReportedAndTheFirstIsUsed) {
  auto& first = Create("First").AddComponent<PanelManager>();
  Create("Second").AddComponent<PanelManager>();
  // The capture begins after both managers exist, so the message has to come from the Instance
  // call, not from their creation.
  engine::ScopedLogCapture log;
  EXPECT_EQ(PanelManager::Instance(), &first);
  EXPECT_TRUE(log.Contains("There should never be more than 1 Panel Manager!"));
}

}  // namespace
