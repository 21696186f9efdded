/*
 * Tests the animator: states and transitions, clips that move a joint, weighted layers, clip
 * events, and controllers read from data. Most tests build a small controller in code, put it on a
 * rig with one joint named Arm, run frames, and read the joint's x as proof of which state wrote
 * the pose. Events are seen through Hooks, which writes to the fixture's recorder, and opacity
 * through Faded. The last test checks curve evaluation without any scene.
 */
#include "platform/anim/Animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Fadable.h"
#include "support/SceneFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorLayer;
using engine::AnimatorParameterType;
using engine::ConditionMode;
using testing_support::Recorder;

// Moves the joint "Arm" along x from `from` to `to` over a second.
std::shared_ptr<const AnimationClip> Slide(const std::string& name, float from, float to,
                                           bool loop = false) {
  // The clip lasts one second, so seconds and normalized time are the same number in these tests.
  // The false given to the curve turns smoothing off, which makes positions between keys linear.
  auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
  clip->AddCurve("Arm", AnimatedProperty::LocalPosition,
                 AnimationCurve({{0, {from, 0, 0}}, {1, {to, 0, 0}}}, false));
  return clip;
}

// A -> B and B -> A, both on the trigger "Go"; B -> C when the bool "Far" is set.
std::shared_ptr<AnimatorController> Machine() {
  // B -> C also needs Speed above 2, not just Far. The clips hold x still at 0, 1 and 2, so the
  // joint's position names the state: A, B or C.
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", AnimatorParameterType::Trigger, 0},
                   {"Far", AnimatorParameterType::Bool, 0},
                   {"Speed", AnimatorParameterType::Float, 0}};
  AnimatorLayer layer;
  layer.states = {
      {"A", Slide("a", 0, 0), 1}, {"B", Slide("b", 1, 1), 1}, {"C", Slide("c", 2, 2), 1}};
  // After the conditions, false means no exit time is awaited, and the 0 after the exit time means
  // no fade, so a move is complete in the frame that makes it.
  layer.transitions = {{"A", "B", {{"Go", ConditionMode::If, 0}}, false, 1, 0, 0},
                       {"B", "A", {{"Go", ConditionMode::If, 0}}, false, 1, 0, 0},
                       {"B",
                        "C",
                        {{"Far", ConditionMode::If, 0}, {"Speed", ConditionMode::Greater, 2}},
                        false,
                        1,
                        0,
                        0}};
  c->layers.push_back(layer);
  return c;
}

// Binds the event names Step and Land to the recorder. The lambdas hold the recorder by reference,
// so it must outlive this component.
class Hooks : public engine::Component, public engine::AnimationEventReceiver {
 public:
  explicit Hooks(Recorder& r) {
    BindAnimationHook("Step", [&r](const engine::AnimationEvent& e) {
      r.Add("step " + e.stringParameter + " " + std::to_string(e.intParameter));
    });
    BindAnimationHook("Land", [&r](const engine::AnimationEvent&) { r.Add("land"); });
  }
};

// Starts fully opaque, so an alpha of 1 before anything opens shows that the animator has not
// touched it.
class Faded : public engine::Component, public engine::Fadable {
 public:
  float Alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }

 private:
  float alpha_ = 1.0f;
};

class AnimatorTest : public testing_support::SceneFixture {
 protected:
  // The clips address the joint by name, so the child must be called Arm. arm_ keeps pointing to
  // the joint of the latest rig.
  Animator& Rig(std::shared_ptr<const AnimatorController> controller) {
    auto& root = Create("rig");
    arm_ = &Create("Arm", &root);
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(std::move(controller));
    return animator;
  }
  float ArmX() const { return arm_->GetTransform().LocalPosition().x; }

  engine::SceneObject* arm_ = nullptr;
};

// Go also leads from B back to A, so a trigger that counted twice, or was not spent by the first
// move, would return to A during the five frames that follow.
TEST_F(AnimatorTest, ATriggerMovesTheMachineOnOnce) {
  Animator& animator = Rig(Machine());
  Step();
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("A"));
  animator.SetTrigger("Go");
  animator.SetTrigger("Go");  // set twice, still one move
  Step();
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("B"));
  EXPECT_EQ(ArmX(), 1.0f);
  Step(5);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("B")) << "the trigger was spent in A -> B";
  animator.SetTrigger("Go");
  animator.ResetTrigger("Go");
  Step();
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("B")) << "a reset trigger moves nothing";
}

// At first Far holds but Speed is 1, so B stays; Speed 3 completes the pair. Unlike a trigger, the
// bool is still set after the move.
TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold) {
  Animator& animator = Rig(Machine());
  animator.Play("B");
  animator.SetBool("Far", true);
  animator.SetFloat("Speed", 1);
  Step(3);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("B"));
  animator.SetFloat("Speed", 3);
  Step();
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("C"));
  EXPECT_TRUE(animator.GetBool("Far"));
  EXPECT_EQ(animator.GetFloat("Speed"), 3.0f);

  engine::ScopedLogCapture log;
  // A wrong type is reported like a missing name: the setter looks for a parameter of its own kind
  // only.
  animator.SetBool("Go", true);  // a trigger, not a bool
  animator.SetTrigger("Nothing");
  EXPECT_TRUE(log.Contains("no bool parameter 'Go'"));
  EXPECT_TRUE(log.Contains("no trigger parameter 'Nothing'"));
}

TEST_F(AnimatorTest, ExitTimeNormalizedTimeAndCrossFade) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer layer;
  layer.states = {{"Slide", Slide("slide", 0, 1), 1}, {"Rest", Slide("rest", 10, 10), 1}};
  // No conditions: this transition starts from the exit time alone, at 0.75 of the clip, and fades
  // for 0.5 s.
  layer.transitions = {{"Slide", "Rest", {}, true, 0.75f, 0.5f, 0}};
  c->layers.push_back(layer);
  Animator& animator = Rig(c);
  Simulate(0.5);
  EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 0.5f, 0.02f);
  EXPECT_NEAR(ArmX(), 0.5f, 0.02f);
  Simulate(0.3);  // past the exit time: a half-second fade into Rest begins
  // The target counts as the current state as soon as the fade begins, not when it ends.
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Rest"));
  EXPECT_TRUE(animator.IsInTransition());
  Simulate(0.25);  // halfway through the fade, Slide itself near its end
  // By now the fade has run about 0.3 of its 0.5 s. With a linear blend that is 0.6 x 10 + 0.4 x 1
  // = 6.4, inside the bounds.
  EXPECT_GT(ArmX(), 4.0f);
  EXPECT_LT(ArmX(), 7.0f);
  Simulate(0.3);
  EXPECT_FALSE(animator.IsInTransition());
  EXPECT_EQ(ArmX(), 10.0f);
  // Rest has been running since the start of the fade, about 0.6 s, so its time did not restart
  // when the fade ended.
  EXPECT_GT(animator.CurrentStateInfo().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  auto c = Machine();
  c->layers[0].states.push_back({"Ramp", Slide("ramp", 0, 4), 1});
  Animator& animator = Rig(c);
  animator.Play("Ramp", 0, 0.25f);
  // Applies the pose without letting time pass: a quarter of the way from 0 to 4 is exactly 1.
  animator.Evaluate(0);
  EXPECT_EQ(ArmX(), 1.0f);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, 0.25f);
  EXPECT_FLOAT_EQ(animator.CurrentStateInfo().length, 1.0f);
  engine::ScopedLogCapture log;
  // An unknown state and a layer that does not exist must both leave the current state alone.
  animator.Play("Nowhere");
  animator.Play("Ramp", 3);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Ramp"));
  EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
}

TEST_F(AnimatorTest, ADisabledAnimatorFreezesItsPoseAndGoesOnWhenEnabled) {
  auto c = Machine();
  c->layers[0].states = {{"Ramp", Slide("ramp", 0, 4, true), 1}};
  Animator& animator = Rig(c);
  Simulate(0.25);
  const float frozen = ArmX();
  animator.SetEnabled(false);
  Simulate(0.5);
  EXPECT_EQ(ArmX(), frozen);
  animator.SetEnabled(true);
  Step();
  // The ramp moves 4 units a second, so one frame adds 4/60. Had the disabled half second counted,
  // the joint would be about 2 units further on.
  EXPECT_NEAR(ArmX(), frozen + 4.0f / 60.0f, 0.01f) << "from where it stopped";
}

// The base layer puts the joint at 0 and the upper one at 2, so weight 0.5 gives 1, weight 0
// leaves the base pose and weight 1 replaces it.
TEST_F(AnimatorTest, ALaterLayerBlendsOverTheFirstByItsWeight) {
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer base;
  base.states = {{"Low", Slide("low", 0, 0), 1}};
  AnimatorLayer upper;
  upper.weight = 0.5f;
  upper.states = {{"High", Slide("high", 2, 2), 1}};
  c->layers = {base, upper};
  Animator& animator = Rig(c);
  Step();
  EXPECT_FLOAT_EQ(ArmX(), 1.0f);
  animator.SetLayerWeight(1, 0);
  Step();
  EXPECT_FLOAT_EQ(ArmX(), 0.0f);
  animator.SetLayerWeight(1, 1);
  Step();
  EXPECT_FLOAT_EQ(ArmX(), 2.0f);
  EXPECT_EQ(animator.LayerCount(), 2);
}

TEST_F(AnimatorTest, EventsInClipsCallNamedHooksOncePerPass) {
  auto clip = std::make_shared<AnimationClip>("walk", 1.0f, true);
  clip->AddCurve("Arm", AnimatedProperty::LocalPosition, AnimationCurve({{0, {0, 0, 0}}}));
  // The fields are time, hook name, text, float and integer; the recorder prints the text and the
  // integer.
  clip->AddEvent({0.0f, "Step", "left", 0, 1});
  clip->AddEvent({0.5f, "Step", "right", 0, 2});
  clip->AddEvent({0.75f, "Nobody", "", 0, 0});
  auto c = std::make_shared<AnimatorController>();
  AnimatorLayer layer;
  layer.states = {{"Walk", clip, 1}};
  c->layers.push_back(layer);
  Animator& animator = Rig(c);
  animator.Object().AddComponent<Hooks>(Rec());
  engine::ScopedLogCapture log;
  // In 2.25 s the loop passes left at 0, 1 and 2 and right at 0.5 and 1.5. The stop lies a quarter
  // second away from the nearest event, so frame rounding cannot change the list. The event
  // without a hook passes twice, at 0.75 and 1.75, but is logged once.
  Simulate(2.25);
  EXPECT_EQ(Rec().Entries(), (std::vector<std::string>{"step left 1", "step right 2", "step left 1",
                                                       "step right 2", "step left 1"}));
  const auto logged = log.Lines();
  EXPECT_EQ(
      std::count_if(logged.begin(), logged.end(),
                    [](const std::string& l) { return l.find("Nobody") != std::string::npos; }),
      1)
      << "an event with no hook is reported once";
}

// Without presentation, a pose only seen is not written, while its machine and events go on as
// they would; an animator the game reads (a panel's) still writes its pose.
TEST_F(AnimatorTest, AHeadlessSceneWritesNoPoseOnlySeen) {
  // A separate scene with presentation off, so its frames are driven by hand; the fixture's Step
  // would advance the other scene.
  engine::SceneConfig config;
  config.language = "English";
  config.presentation = false;
  engine::Scene headless(std::move(config));
  auto clip = std::make_shared<AnimationClip>("walk", 1.0f, true);
  clip->AddCurve("Arm", AnimatedProperty::LocalPosition,
                 AnimationCurve({{0, {1, 0, 0}}, {1, {1, 0, 0}}}, false));
  clip->AddEvent({0.5f, "Step", "mid", 0, 1});
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {{"Go", AnimatorParameterType::Trigger, 0}};
  AnimatorLayer layer;
  layer.states = {{"Idle", Slide("idle", 0, 0), 1}, {"Walk", clip, 1}};
  layer.transitions = {{"Idle", "Walk", {{"Go", ConditionMode::If, 0}}, false, 1, 0, 0}};
  c->layers.push_back(layer);
  // Walk holds the joint at 1 while Idle and an untouched joint are at 0, so x tells whether the
  // pose was written.
  struct Case {
    bool presentationOnly;
    float armX;
  };
  for (const Case& k : {Case{true, 0.0f}, Case{false, 1.0f}}) {
    Rec().Clear();
    auto& root = headless.CreateObject("rig");
    auto& arm = headless.CreateObject("Arm", &root);
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(c);
    animator.SetPresentationOnly(k.presentationOnly);
    root.AddComponent<Hooks>(Rec());
    headless.Frame(kFrame);
    animator.SetTrigger("Go");
    // 45 frames are about 0.75 s: past the event at 0.5 and well before the loop reaches it again.
    for (int i = 0; i < 45; ++i)
      headless.Frame(kFrame);
    EXPECT_TRUE(animator.CurrentStateInfo().IsName("Walk")) << k.presentationOnly;
    EXPECT_EQ(Rec().Entries(), std::vector<std::string>{"step mid 1"}) << k.presentationOnly;
    EXPECT_EQ(arm.GetTransform().LocalPosition().x, k.armX) << k.presentationOnly;
  }
}

TEST_F(AnimatorTest, RealTimeAnimatorsRunWhileTheGameIsPaused) {
  auto c = Machine();
  c->layers[0].states = {{"Ramp", Slide("ramp", 0, 1), 1}};
  Animator& animator = Rig(c);
  animator.SetRealTime(true);
  // Game time stands still here, so any movement must come from real time.
  GetScene().GetClock().SetTimeScale(0);
  Simulate(0.5);
  EXPECT_NEAR(ArmX(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, ControllersAreReadFromDataAndBadPartsAreSkipped) {
  // Holds one bad part of several kinds: a parameter type, a key, a curve property, an event time,
  // a state without a name and a condition mode. That makes six, hence at least six log lines,
  // while the good neighbours must survive.
  const auto data = nlohmann::json::parse(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Bad", "type": "colour"}],
    "clips": [{"name": "lift", "length": 1, "curves": [
      {"joint": "Arm", "property": "position", "keys": [{"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 3, 0]}, {"t": -1, "v": 0}]},
      {"joint": "Arm", "property": "colour", "keys": []}],
      "events": [{"t": 1, "function": "Land"}, {"t": "soon"}]}],
    "layers": [{"default": "Idle", "states": [{"name": "Idle"}, {"name": "Lift", "clip": "lift"}, {"clip": "x"}],
      "transitions": [{"from": "Idle", "to": "Lift", "conditions": [{"parameter": "Go", "mode": "If"}]},
                      {"from": "Idle", "to": "Lift", "conditions": [{"parameter": "Go", "mode": "Sometimes"}]}]}]
  })");
  engine::ScopedLogCapture log;
  const auto controller = AnimatorController::FromJson(data, "test");
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->parameters.size(), 1u);
  ASSERT_EQ(controller->layers.size(), 1u);
  EXPECT_EQ(controller->layers[0].states.size(), 2u);
  EXPECT_EQ(controller->layers[0].transitions.size(), 1u);
  // Index 1 is Lift; Idle has no clip, so the clip must be reached through this state.
  const auto& clip = *controller->layers[0].states[1].clip;
  EXPECT_EQ(clip.Curves().size(), 1u);
  EXPECT_EQ(clip.Curves()[0].curve.Keys().size(), 2u);
  EXPECT_EQ(clip.Events().size(), 1u);
  EXPECT_GE(log.Lines().size(), 6u) << "each skipped part says so";

  Animator& animator = Rig(std::make_shared<AnimatorController>(*controller));
  animator.Object().AddComponent<Hooks>(Rec());
  animator.SetTrigger("Go");
  // Runs a little past the clip's end, where the Land event sits at t = 1. The clip does not loop,
  // so the joint stays on its last key.
  Simulate(1.1);
  EXPECT_EQ(arm_->GetTransform().LocalPosition(), glm::vec3(0, 3, 0));
  EXPECT_EQ(Rec().Entries(), std::vector<std::string>{"land"});

  // Data of the wrong shape and a missing resource both give an empty pointer, which callers must
  // check.
  EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::array(), "list"));
  EXPECT_FALSE(AnimatorController::Load(GetScene().Assets(), "No/Such Controller"));
  EXPECT_TRUE(log.Contains("No/Such Controller"));
}

TEST_F(AnimatorTest, ThePanelControllerOpensAndClosesAPanel) {
  const auto controller = AnimatorController::Load(GetScene().Assets(),
                                                   "NuboPanels/Animators/Default Panel Controller");
  ASSERT_TRUE(controller);
  auto& panel = Create("Panel");
  auto& faded = panel.AddComponent<Faded>();
  auto& hooks = panel.AddComponent<Hooks>(Rec());
  (void)hooks;
  auto& animator = panel.AddComponent<Animator>();
  animator.SetController(controller);
  // With the time scale at 0 below, the panel would never open without this.
  animator.SetRealTime(true);  // panels open over a paused game
  GetScene().GetClock().SetTimeScale(0);
  Step(3);
  EXPECT_EQ(faded.Alpha(), 1.0f) << "the closed state leaves the panel alone";

  animator.SetTrigger("Open");
  Step();
  // One frame in, the panel is still small and nearly transparent, so opening starts from there
  // and not from the full-size panel seen before.
  EXPECT_LT(faded.Alpha(), 0.2f);
  EXPECT_LT(panel.GetTransform().LocalScale().x, 0.9f);
  // The final scale is exactly 1, so the overshoot can only be caught by tracking the largest
  // scale along the way.
  float widest = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    widest = std::max(widest, panel.GetTransform().LocalScale().x);
  }
  EXPECT_GT(widest, 1.0f) << "it overshoots a little";
  EXPECT_EQ(panel.GetTransform().LocalScale(), glm::vec3(1));
  EXPECT_EQ(faded.Alpha(), 1.0f);

  animator.SetTrigger("Close");
  Simulate(0.3);
  EXPECT_EQ(faded.Alpha(), 0.0f);
  EXPECT_TRUE(animator.CurrentStateInfo().IsName("Close"));
}

// Smooth is the default. A linear curve would move x by 0.01 in the first 0.01 s, ten times the
// tolerance, so the checks near the keys prove the slope is flat there. Times outside the keys
// take the nearest key's value, and a curve without keys gives zero.
TEST(AnimationCurveTest, SmoothCurvesPassThroughTheirKeysAndSettleFlat) {
  const AnimationCurve smooth({{0, {0, 0, 0}}, {1, {1, 2, 0}}, {2, {0, 0, 0}}});
  EXPECT_EQ(smooth.Evaluate(1), glm::vec3(1, 2, 0));
  EXPECT_EQ(smooth.Evaluate(-1), glm::vec3(0));
  EXPECT_EQ(smooth.Evaluate(5), glm::vec3(0));
  EXPECT_NEAR(smooth.Evaluate(0.01f).x, 0.0f, 1e-3f) << "flat at the first key";
  EXPECT_NEAR(smooth.Evaluate(0.99f).x, 1.0f, 1e-3f) << "flat at a peak";
  const AnimationCurve linear({{2, {4, 0, 0}}, {0, {0, 0, 0}}}, false);
  // Between 0 at t = 0 and 4 at t = 2, t = 0.5 is a quarter of the way, so x is 1.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f).x, 1.0f) << "keys given out of order are sorted";
  EXPECT_EQ(AnimationCurve().Evaluate(1), glm::vec3(0));
}

}  // namespace
