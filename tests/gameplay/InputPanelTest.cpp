/*
 * Drives the input panel with injected presses and queued touches and checks what the input
 * manager passes on to its subscribers. The fixture opens the panel and subscribes callbacks that
 * write to the recorder, so a test injects input, steps a frame to deliver it and compares the
 * recorded lines in order. Injected positions are pixels and recorded ones inches, which makes the
 * dpi part of the expected values.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "gameplay/InputManager.h"
#include "gameplay/InputPanel.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"
#include "ui/PanelManager.h"

namespace {

using Hypercasual::Core::InputPanel;
using Strings = std::vector<std::string>;

// A scene with the input panel open, the input manager, and every event written to the recorder.
class InputPanelTest : public testing_support::SceneFixture {
 protected:
  // At 100 dpi a pixel is 0.01 in a recorded position, so expected values can be read off the
  // injected ones. The subscriptions come last because the manager needs a panel to connect them
  // to.
  InputPanelTest() {
    GetScene().AddSystem<engine::Input>().SetDpi(100.0f);
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    auto& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Create("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
    auto& object = Create("Input", &canvas);
    // Kept inactive until the panel has its properties, so that OpenOnStart is already true when
    // activation lets the panel start.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().Stretch();
    panel_ = &object.AddComponent<InputPanel>();
    panel_->PanelProperties().OpenOnStart = true;
    object.SetActive(true);
    manager_ = &Create("InputManager").AddComponent<InputManager>();
    // Stops at the frame that opens the panel and gives up after 60 without failing here; the
    // first test asserts that it did open.
    for (int i = 0; i < 60 && !panel_->IsOpened(); ++i)
      Step();
    Listen();
  }

  // Scoped connections end when destroyed, so the recorder receives these events just as long as
  // they stay in keep_.
  void Listen() {
    auto pos = [this](const char* name) {
      return
          [this, name](glm::vec2 p) { Rec().Add(fmt::format("{} {:.2f},{:.2f}", name, p.x, p.y)); };
    };
    keep_.emplace_back(manager_->OnInputStart(pos("start")));
    keep_.emplace_back(manager_->OnInputEnd(pos("end")));
    keep_.emplace_back(manager_->OnTap(pos("tap")));
    keep_.emplace_back(manager_->OnSwipeRight(Rec().Callback("right")));
    keep_.emplace_back(manager_->OnSwipeLeft(Rec().Callback("left")));
    keep_.emplace_back(manager_->OnSwipeUp(Rec().Callback("up")));
    keep_.emplace_back(manager_->OnSwipeDown(Rec().Callback("down")));
  }

  engine::Input& In() { return *engine::Input::Of(GetScene()); }

  InputPanel* panel_ = nullptr;
  InputManager* manager_ = nullptr;
  std::vector<engine::ScopedConnection> keep_;
};

TEST_F(InputPanelTest, APressWithoutMovementStartsEndsAndTapsAtOnePlace) {
  ASSERT_TRUE(panel_->IsOpened());
  In().InjectPress({150, 250});
  Step();
  EXPECT_TRUE(manager_->HasInputStarted());
  EXPECT_TRUE(panel_->IsInputActive());
  EXPECT_EQ(Rec().Entries(), (Strings{"start 1.50,2.50"}));
  Step(3);
  In().InjectRelease({150, 250});
  Step();
  EXPECT_FALSE(manager_->HasInputStarted());
  EXPECT_EQ(Rec().Entries(), (Strings{"start 1.50,2.50", "end 1.50,2.50", "tap 1.50,2.50"}));
}

TEST_F(InputPanelTest, SwipesNeedMoreThanATenthOfAnInch) {
  struct Case {
    const char* name;
    glm::vec2 start;
    std::vector<glm::vec2> moves;  // one per frame, in pixels at 100 dpi
    Strings swipes;
  };
  // 15 px / 100 dpi = 0.15 is beyond 0.1 and swipes. Going back adds no left swipe, y grows
  // upwards, and a diagonal reports its horizontal swipe before the vertical one.
  const std::vector<Case> cases = {
      {"right and back", {100, 100}, {{115, 100}, {100, 100}}, {"right"}},
      {"left", {100, 100}, {{85, 100}}, {"left"}},
      {"down", {100, 100}, {{100, 88}}, {"down"}},
      {"diagonal in one frame", {100, 100}, {{120, 120}}, {"right", "up"}},
      {"one swipe per press", {100, 100}, {{120, 100}, {120, 130}, {80, 60}}, {"right"}},
      // From the origin a tenth of an inch is exact: 10 px / 100 dpi == 0.1f.
      {"exactly the threshold", {0, 0}, {{10, 0}, {10, -10}}, {}},
      {"just under", {0, 0}, {{9, 9}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rec().Clear();
    In().InjectPress(c.start);
    Step();
    for (const glm::vec2& move : c.moves) {
      In().InjectMove(move);
      Step();
    }
    // Released where the last move ended, so the release brings no further movement. It also
    // closes the press before the next case, as the cases share one panel.
    In().InjectRelease(c.moves.back());
    Step();
    Strings seen;
    bool tapped = false;
    for (const std::string& entry : Rec().Entries()) {
      if (entry.starts_with("tap"))
        tapped = true;
      else if (!entry.starts_with("start") && !entry.starts_with("end"))
        seen.push_back(entry);
    }
    EXPECT_EQ(seen, c.swipes);
    EXPECT_EQ(tapped, c.swipes.empty());  // a swiping press is no tap
    EXPECT_TRUE(Rec().Entries().front().starts_with("start"));
  }
}

TEST_F(InputPanelTest, MovementIsReportedEveryFrameAsDeltaThenPosition) {
  // Subscribed here and not in Listen, since they report in each held frame and would fill the
  // other tests' lists.
  keep_.emplace_back(manager_->OnInputMove(
      [this](glm::vec2 d) { Rec().Add(fmt::format("move {:.2f},{:.2f}", d.x, d.y)); }));
  keep_.emplace_back(manager_->OnInputMovePosition(
      [this](glm::vec2 p) { Rec().Add(fmt::format("at {:.2f},{:.2f}", p.x, p.y)); }));
  In().InjectPress({100, 100});
  Step();
  In().InjectMove({105, 95});
  Step();
  // A frame without a move still reports, with a zero delta and the old position. In the frame
  // before, 5 px right and 5 px down gave 0.05,-0.05.
  Step();
  EXPECT_EQ(Rec().Entries(),
            (Strings{"start 1.00,1.00", "move 0.00,0.00", "at 1.00,1.00", "move 0.05,-0.05",
                     "at 1.05,0.95", "move 0.00,0.00", "at 1.05,0.95"}));
}

TEST_F(InputPanelTest, TouchesTakenByScreenControlsAreNotGameInput) {
  // What a button does with a press on it: mark the touch as its own.
  engine::ScopedConnection control = In().Routing.Subscribe([](engine::PointerEvent& e) {
    if (e.position.x < 50.0f) e.consumed = true;
  });
  In().QueueTouch(1, engine::TouchPhase::Began, {20, 20});
  Step();
  In().QueueTouch(1, engine::TouchPhase::Ended, {20, 20});
  Step();
  EXPECT_TRUE(Rec().Entries().empty());
  EXPECT_FALSE(manager_->HasInputStarted());

  // With a finger resting on the control, a second finger is the game's, at its own place.
  In().QueueTouch(1, engine::TouchPhase::Began, {20, 20});
  Step();
  In().QueueTouch(2, engine::TouchPhase::Began, {300, 200});
  Step();
  In().QueueTouch(2, engine::TouchPhase::Ended, {300, 200});
  Step();
  EXPECT_EQ(Rec().Entries(), (Strings{"start 3.00,2.00", "end 3.00,2.00", "tap 3.00,2.00"}));
}

TEST_F(InputPanelTest, PositionsFollowTheFirstFingerAndAZeroDpiFallsBack) {
  // With no dpi the expected values imply 96 pixels to the inch: 96,192 comes out as 1.00,2.00.
  // The second finger's 480 would show as 5.00 and must not appear, nor may its release end the
  // input.
  In().SetDpi(0.0f);
  In().QueueTouch(1, engine::TouchPhase::Began, {96, 192});
  Step();
  In().QueueTouch(2, engine::TouchPhase::Began, {480, 480});
  Step();
  In().QueueTouch(2, engine::TouchPhase::Ended, {480, 480});
  Step();
  In().QueueTouch(1, engine::TouchPhase::Ended, {96, 192});
  Step();
  EXPECT_EQ(Rec().Entries(), (Strings{"start 1.00,2.00", "end 1.00,2.00", "tap 1.00,2.00"}));
}

TEST_F(InputPanelTest, WithoutThePanelSubscribingLogsAndDisconnectingIsHarmless) {
  engine::Connection kept = manager_->OnTap([](glm::vec2) {});
  GetScene().Destroy(panel_->Object());
  Step();
  EXPECT_EQ(manager_->InputPanel(), nullptr);
  // The plain connection and the scoped ones have outlived the panel, and ending them now must do
  // no harm. A new subscription comes back unconnected.
  kept.Disconnect();
  keep_.clear();
  EXPECT_FALSE(manager_->OnInputStart([](glm::vec2) {}).Connected());
  In().InjectPress({10, 10});
  Step();
  EXPECT_FALSE(manager_->HasInputStarted());
}

}  // namespace
