/*
 * Makes three clips in code, a looping rest, a one-shot jump and a looping bounce with raised
 * arms, and the controller that moves between them. Limb keys are written for the left side only
 * and mirrored for the right. Each call builds new objects, so controllers made here share no
 * clips with one another.
 */
#include "platform/anim/CharacterClips.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/CharacterBuilder.h"

namespace engine {
namespace {

using Keys = std::initializer_list<std::pair<float, glm::vec3>>;
constexpr AnimatedProperty kRotation = AnimatedProperty::LocalRotation;
constexpr AnimatedProperty kPosition = AnimatedProperty::LocalPosition;

AnimationCurve Curve(Keys keys) {
  AnimationCurve curve;
  for (const auto& [time, value] : keys)
    curve.Add(time, value);
  return curve;
}

// The right side's keys are the left's seen in a mirror: yaw and roll change sign.
AnimationCurve Mirrored(Keys keys) {
  AnimationCurve curve;
  for (const auto& [time, value] : keys)
    curve.Add(time, {value.x, -value.y, -value.z});
  return curve;
}

// Each list is used twice, so both sides move in step: a left roll of -6 becomes 6 on the right,
// while pitch stays the same. A clip whose sides move apart can't be made with this.
void Limbs(AnimationClip& clip, Keys upperArm, Keys lowerArm, Keys upperLeg, Keys lowerLeg) {
  clip.AddCurve("LeftUpperArm", kRotation, Curve(upperArm));
  clip.AddCurve("RightUpperArm", kRotation, Mirrored(upperArm));
  clip.AddCurve("LeftLowerArm", kRotation, Curve(lowerArm));
  clip.AddCurve("RightLowerArm", kRotation, Mirrored(lowerArm));
  clip.AddCurve("LeftUpperLeg", kRotation, Curve(upperLeg));
  clip.AddCurve("RightUpperLeg", kRotation, Mirrored(upperLeg));
  clip.AddCurve("LeftLowerLeg", kRotation, Curve(lowerLeg));
  clip.AddCurve("RightLowerLeg", kRotation, Mirrored(lowerLeg));
}

// Hip keys are full local positions, not offsets from the built pose, so each has to include this
// height.
constexpr float kHip = CharacterBuilder::kHipHeight;

}  // namespace

// Angles: x forward is negative for arms and thighs (they swing up in front), positive for
// knees (the shin folds back) and for the body (it leans forward); z outward is negative on the
// left.
std::shared_ptr<const AnimationClip> CharacterClips::Idle() {
  auto clip = std::make_shared<AnimationClip>("Idle", 2.0f, true);
  clip->AddCurve("Hips", kPosition,
                 Curve({{0, {0, kHip, 0}}, {1, {0, kHip - 0.015f, 0}}, {2, {0, kHip, 0}}}));
  clip->AddCurve("Body", kRotation, Curve({{0, {0, 0, 0}}, {1, {2, 0, 0}}, {2, {0, 0, 0}}}));
  clip->AddCurve("Head", kRotation, Curve({{0, {0, 0, 0}}, {1, {-3, 0, 2}}, {2, {0, 0, 0}}}));
  // The legs stay straight but still need keys: a joint the clip leaves out keeps its last written
  // value, and Jump ends with the thighs at -10 and the knees at 15.
  Limbs(*clip, {{0, {0, 0, -6}}, {1, {0, 0, -9}}, {2, {0, 0, -6}}},
        {{0, {-12, 0, 0}}, {1, {-16, 0, 0}}, {2, {-12, 0, 0}}}, {{0, {0, 0, 0}}, {2, {0, 0, 0}}},
        {{0, {0, 0, 0}}, {2, {0, 0, 0}}});
  return clip;
}

// Poses the body without carrying the character upwards: the hips only move between 0.8 and 0.92.
std::shared_ptr<const AnimationClip> CharacterClips::Jump() {
  auto clip = std::make_shared<AnimationClip>("Jump", 0.7f, false);
  clip->AddCurve("Hips", kPosition,
                 Curve({{0, {0, kHip, 0}},
                        {0.1f, {0, kHip - 0.1f, 0}},
                        {0.25f, {0, kHip + 0.02f, 0}},
                        {0.7f, {0, kHip, 0}}}));
  clip->AddCurve(
      "Body", kRotation,
      Curve({{0, {0, 0, 0}}, {0.1f, {15, 0, 0}}, {0.3f, {-5, 0, 0}}, {0.7f, {0, 0, 0}}}));
  clip->AddCurve("Head", kRotation,
                 Curve({{0, {0, 0, 0}}, {0.3f, {-10, 0, 0}}, {0.7f, {0, 0, 0}}}));
  // The legs crouch at 0.1, are nearly straight at 0.25, tuck at 0.45 and are partly unfolded at
  // the end. The last keys are not the rest pose; the cross-fade back to Idle covers the
  // difference.
  Limbs(*clip,
        {{0, {0, 0, -6}}, {0.1f, {30, 0, -8}}, {0.3f, {-160, 0, -10}}, {0.7f, {-120, 0, -8}}},
        {{0, {-12, 0, 0}}, {0.3f, {-20, 0, 0}}, {0.7f, {-12, 0, 0}}},
        {{0, {0, 0, 0}},
         {0.1f, {-35, 0, 0}},
         {0.25f, {5, 0, 0}},
         {0.45f, {-50, 0, 0}},
         {0.7f, {-10, 0, 0}}},
        {{0, {0, 0, 0}},
         {0.1f, {60, 0, 0}},
         {0.25f, {5, 0, 0}},
         {0.45f, {80, 0, 0}},
         {0.7f, {15, 0, 0}}});
  return clip;
}

std::shared_ptr<const AnimationClip> CharacterClips::Finish() {
  auto clip = std::make_shared<AnimationClip>("Finish", 1.2f, true);
  // A Keys is only a view of an array, which here lives as long as this variable; it must not be
  // returned or stored beyond the function.
  const Keys bounce = {{0, {0, kHip, 0}},
                       {0.3f, {0, kHip + 0.05f, 0}},
                       {0.6f, {0, kHip, 0}},
                       {0.9f, {0, kHip + 0.05f, 0}},
                       {1.2f, {0, kHip, 0}}};
  clip->AddCurve("Hips", kPosition, Curve(bounce));
  clip->AddCurve("Body", kRotation, Curve({{0, {0, 0, 0}}, {0.6f, {-5, 0, 0}}, {1.2f, {0, 0, 0}}}));
  // The head tilts to one side on the first bounce, at 0.3, and to the other on the second, at
  // 0.9, so one loop holds two bounces.
  clip->AddCurve("Head", kRotation,
                 Curve({{0, {0, 0, 0}},
                        {0.3f, {0, 0, 8}},
                        {0.6f, {0, 0, 0}},
                        {0.9f, {0, 0, -8}},
                        {1.2f, {0, 0, 0}}}));
  Limbs(*clip,
        {{0, {0, 0, -150}},
         {0.3f, {0, 0, -165}},
         {0.6f, {0, 0, -150}},
         {0.9f, {0, 0, -165}},
         {1.2f, {0, 0, -150}}},
        {{0, {-20, 0, 0}}, {0.6f, {-30, 0, 0}}, {1.2f, {-20, 0, 0}}},
        {{0, {0, 0, 0}}, {0.6f, {-10, 0, 0}}, {1.2f, {0, 0, 0}}},
        {{0, {0, 0, 0}}, {0.6f, {15, 0, 0}}, {1.2f, {0, 0, 0}}});
  return clip;
}

std::shared_ptr<const AnimatorController> CharacterClips::Controller() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Character";
  controller->parameters = {{"Jump", AnimatorParameterType::Trigger, 0},
                            {"Finished", AnimatorParameterType::Bool, 0}};
  AnimatorLayer base;
  base.name = "Base Layer";
  base.defaultState = "Idle";
  base.states = {{"Idle", Idle(), 1}, {"Jump", Jump(), 1}, {"Finish", Finish(), 1}};
  // The any-state transition is checked first, so Finished wins over a waiting Jump. Where the
  // flag is false, the exit time of 1 beside it has no effect. Jump has no condition for leaving:
  // it waits for normalized time 1, 0.7 seconds in, and then fades for 0.2. A Jump trigger is used
  // only from Idle, so one set during another state stays set until Idle is current again.
  base.transitions = {
      {"", "Finish", {{"Finished", ConditionMode::If, 0}}, false, 1, 0.25f, 0},
      {"Finish", "Idle", {{"Finished", ConditionMode::IfNot, 0}}, false, 1, 0.25f, 0},
      {"Idle", "Jump", {{"Jump", ConditionMode::If, 0}}, false, 1, 0.08f, 0},
      {"Jump", "Idle", {}, true, 1, 0.2f, 0},
  };
  controller->layers.push_back(std::move(base));
  return controller;
}

}  // namespace engine
