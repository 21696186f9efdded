/*
 * Drives a character by touch through two inputs at once, an on-screen joystick and a slide or tap
 * on the free screen, and checks that each press reaches the right one. The fixture builds the
 * whole scene and keeps pointers to the parts the tests read. Pointer events are injected and
 * followed by a frame, after which the tests read the stick, its knob and the character's move
 * input or state. The joystick drags are a table; the slide, the tap and the division between the
 * two inputs have tests of their own.
 */
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "support/SceneFixture.h"
#include "toolkits/character/CharacterController.h"
#include "toolkits/character/JoystickInput.h"
#include "toolkits/character/SlideInput.h"
#include "toolkits/character/VirtualJoystick.h"

namespace {

constexpr glm::vec2 kStick{300.0f, 300.0f};  // the joystick's centre; its radius is 100
// The stick covers 200 to 400 in both directions, so this point is off it, and so is the point 400
// pixels to the left that a test slides to.
constexpr glm::vec2 kFree{700.0f, 1200.0f};  // a point of the screen with no control on it

// A 1080x1920 screen (canvas units are pixels), a joystick with its knob, and a character on a
// floor driven by both inputs.
class CharacterInputFixture : public testing_support::SceneFixture {
 protected:
  CharacterInputFixture() {
    engine::Scene& scene = GetScene();
    input_ = &scene.AddSystem<engine::Input>();
    scene.AddSystem<engine::NullRenderer>(scene, engine::ScreenMetrics{1080, 1920, 96});
    engine::SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& stick = Create("Joystick", &canvas);
    auto& rect = stick.AddComponent<engine::RectTransform>();
    // Both anchors in the corner (0, 0) make the anchored position count from there, so kStick
    // serves both as the place on the canvas and as the point to press.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(kStick);
    rect.SetSizeDelta({200, 200});
    stick.AddComponent<engine::UiImage>().SetRaycastTarget(true);
    engine::SceneObject& knob = Create("Knob", &stick);
    knob_ = &knob.AddComponent<engine::RectTransform>();
    // Anchored to the middle of the stick, the knob rests at position zero, and the length of its
    // position is its distance from the centre.
    knob_->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    joystick_ = &stick.AddComponent<toolkits::VirtualJoystick>();
    joystick_->knob = knob_;

    engine::SceneObject& floor = Create("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    engine::SceneObject& walker = Create("Character");
    character_ = &walker.AddComponent<toolkits::CharacterController>();
    auto& byStick = walker.AddComponent<toolkits::JoystickInput>();
    byStick.joystick = joystick_;
    byStick.character = character_;
    slide_ = &walker.AddComponent<toolkits::SlideInput>();
    // Both inputs steer the same character, so a press taken by the wrong one would show in its
    // move input or state.
    slide_->character = character_;
    // One frame runs before a test body starts, so the first press does not fall into the scene's
    // first frame.
    Step();
  }

  // Like Move and Release, it injects one event and runs one frame, so the result can be read on
  // return and two events do not share a frame.
  void Press(const glm::vec2& at) {
    input_->InjectPress(at);
    Step();
  }
  void Move(const glm::vec2& to) {
    input_->InjectMove(to);
    Step();
  }
  void Release(const glm::vec2& at) {
    input_->InjectRelease(at);
    Step();
  }

  // These point into objects the scene owns. Restart() destroys that scene, so they must not be
  // used after it.
  engine::Input* input_ = nullptr;
  engine::RectTransform* knob_ = nullptr;
  toolkits::VirtualJoystick* joystick_ = nullptr;
  toolkits::CharacterController* character_ = nullptr;
  toolkits::SlideInput* slide_ = nullptr;
};

struct StickCase {
  std::string name;
  glm::vec2 drag;                               // from the centre, in pixels
  glm::vec2 direction;                          // what the stick then reads
  std::optional<glm::vec2> via = std::nullopt;  // on the way there; half way when not given
  friend void PrintTo(const StickCase& c, std::ostream* out) { *out << c.name; }
};

class StickCases : public CharacterInputFixture, public testing::WithParamInterface<StickCase> {};

TEST_P(StickCases, ReadsTheDragAndLetsGo) {
  const StickCase& c = GetParam();
  int downs = 0;
  int ups = 0;
  engine::ScopedConnection down =
      joystick_->PointerDown.Subscribe([&](const engine::PointerEventData&) { ++downs; });
  engine::ScopedConnection up =
      joystick_->PointerUp.Subscribe([&](const engine::PointerEventData&) { ++ups; });

  Press(kStick);
  // The stop on the way matters for the dead zone row: the stick goes out to 60 pixels first, so
  // the final zero has to come from moving back, not from never having moved.
  Move(kStick + c.via.value_or(c.drag * 0.5f));
  Move(kStick + c.drag);
  EXPECT_NEAR(joystick_->Horizontal(), c.direction.x, 1e-3f);
  EXPECT_NEAR(joystick_->Vertical(), c.direction.y, 1e-3f);
  // The character walks the stick's way; the knob stays inside the rim.
  EXPECT_NEAR(character_->MoveInput().x, c.direction.x, 1e-3f);
  EXPECT_NEAR(character_->MoveInput().y, c.direction.y, 1e-3f);
  // The small margin is for rounding when a long drag is cut back to the rim.
  EXPECT_LE(glm::length(knob_->AnchoredPosition()), 100.0f + 1e-3f);

  Release(kStick + c.drag);
  // Compared exactly: letting go must put the stick, the character's input and the knob back to
  // zero within the same frame, not ease them there.
  EXPECT_EQ(joystick_->Direction(), glm::vec2(0.0f));
  EXPECT_EQ(character_->MoveInput(), glm::vec2(0.0f));
  EXPECT_EQ(knob_->AnchoredPosition(), glm::vec2(0.0f));
  // The two moves in between must not count as further presses or releases.
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

// The drag is divided by the radius of 100 and cut to length 1, then the dead zone of 0.1 is
// removed and the rest stretched back to full range. 50 pixels give (0.5 - 0.1) / 0.9, about
// 0.444; 100 give (1 - 0.1) / 0.9 = 1; 8 give 0.08, which is inside the dead zone and reads 0. The
// diagonal keeps its direction, so both axes read 0.7071.
INSTANTIATE_TEST_SUITE_P(
    Drags, StickCases,
    testing::Values(StickCase{"ToTheRim", {0, 100}, {0, 1}},
                    StickCase{"PastTheRimIsClamped", {0, 300}, {0, 1}},
                    StickCase{"DiagonalPastTheRim", {200, 200}, {0.7071f, 0.7071f}},
                    // Half way out is less than half speed: the dead zone is taken off first.
                    StickCase{"HalfWay", {-50, 0}, {-(0.5f - 0.1f) / 0.9f, 0}},
                    StickCase{"BackInsideTheDeadZone", {0, 8}, {0, 0}, glm::vec2(0, 60)}),
    [](const testing::TestParamInfo<StickCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(CharacterInputFixture, SlidingOnTheFreeScreenWalksAndATapJumps) {
  Press(kFree);
  Move(kFree + glm::vec2(0, 40));
  EXPECT_NEAR(character_->MoveInput().y, 0.5f, 1e-3f);
  // Given relative to the press point, not to the last move, and far enough to reach full input.
  Move(kFree + glm::vec2(-400, 0));
  EXPECT_NEAR(character_->MoveInput().x, -1.0f, 1e-3f);
  Release(kFree + glm::vec2(-400, 0));
  EXPECT_EQ(character_->MoveInput(), glm::vec2(0.0f));
  // Gives a jump wrongly taken from the release time to show in the state.
  Step(10);
  EXPECT_EQ(character_->State(), toolkits::CharacterMotionState::Grounded);  // a slide is no tap

  // Down and up at the same point, with no move between them, is what counts as the tap here.
  Press(kFree);
  Release(kFree);
  // Enough frames to pass through Jumping, yet few enough that the character is still on its way
  // up.
  Step(3);
  EXPECT_EQ(character_->State(), toolkits::CharacterMotionState::Rising);
}

TEST_F(CharacterInputFixture, APressOnTheStickIsNoSlide) {
  Press(kStick);
  Move(kStick + glm::vec2(100, 0));
  // The slide input hears the same pointer, so it has to leave a press that belongs to the stick
  // alone; the full input below then comes from the stick.
  EXPECT_FALSE(slide_->Sliding());
  EXPECT_NEAR(character_->MoveInput().x, 1.0f, 1e-3f);
  Release(kStick + glm::vec2(100, 0));
  Step(3);
  // Nor is its release a tap.
  EXPECT_EQ(character_->State(), toolkits::CharacterMotionState::Grounded);
}

}  // namespace
