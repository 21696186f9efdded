/*
 * Checks character movement in two layers. The first feeds hand-made senses to NextMotionState and
 * compares the state that comes back, with no scene at all. The second builds a floor, a capsule
 * and a CharacterController in a fresh scene, runs frames until the case's time is up, and
 * compares the states announced through StateChanged with the expected list. Each course row may
 * add its own geometry before the first frame, change the controller's settings, ask for one jump
 * and judge the end position. Both tables name their tests after the row.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/SceneObject.h"
#include "support/SceneFixture.h"
#include "toolkits/character/CharacterController.h"
#include "toolkits/character/CharacterMotionState.h"

namespace {

using toolkits::CharacterMotionState;
using S = CharacterMotionState;

// The rules alone, away from the physics.
struct RuleCase {
  std::string name;
  toolkits::MotionSense sense;
  CharacterMotionState next;
  friend void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }
};

// Sets found and touching from one flag, so a row stands for either firm contact or no ground at
// all. The speed is positive upwards: -3 is a fall. The limit is 45 degrees for each row, whatever
// the controller uses by default.
toolkits::MotionSense Sensed(S current, bool touching, float slope, float up, bool jump) {
  toolkits::MotionSense sense;
  sense.current = current;
  sense.ground.found = touching;
  sense.ground.touching = touching;
  sense.ground.slopeDegrees = slope;
  sense.verticalSpeed = up;
  sense.jumpAsked = jump;
  sense.slopeLimitDegrees = 45.0f;
  return sense;
}

class MotionRules : public testing::TestWithParam<RuleCase> {};

TEST_P(MotionRules, NextState) {
  // The state's name is added to the message so that a failing row says in words which state came
  // out.
  EXPECT_EQ(toolkits::NextMotionState(GetParam().sense), GetParam().next)
      << toolkits::MotionStateName(toolkits::NextMotionState(GetParam().sense));
}

// Rows work in pairs around a boundary: 45 degrees still stands while 46 slides, and a rising
// character whose speed has dropped to exactly 0 already falls. Contact alone does not decide:
// with ground touching, a speed of 5 turns Jumping into Rising, while -4 lets Falling land. The
// row names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, MotionRules,
    testing::Values(
        RuleCase{"StandsOnFlatGround", Sensed(S::Grounded, true, 0, 0, false), S::Grounded},
        RuleCase{"StandsAtTheLimit", Sensed(S::Grounded, true, 45, 0, false), S::Grounded},
        RuleCase{"SlidesPastTheLimit", Sensed(S::Grounded, true, 46, 0, false), S::Sliding},
        RuleCase{"LandsOnSteepGroundSliding", Sensed(S::Falling, true, 60, -3, false), S::Sliding},
        RuleCase{"FallsOffALedge", Sensed(S::Grounded, false, 0, 0, false), S::Falling},
        RuleCase{"JumpsFromTheGround", Sensed(S::Grounded, true, 10, 0, true), S::Jumping},
        RuleCase{"NoJumpWhileSliding", Sensed(S::Sliding, true, 60, 0, true), S::Sliding},
        RuleCase{"NoJumpInTheAir", Sensed(S::Falling, false, 0, -1, true), S::Falling},
        RuleCase{"TakeOffRises", Sensed(S::Jumping, true, 0, 5, false), S::Rising},
        // The ground still under the feet at take-off is no landing.
        RuleCase{"RisingIgnoresTheGround", Sensed(S::Rising, true, 0, 2, false), S::Rising},
        RuleCase{"FallsFromTheApex", Sensed(S::Rising, false, 0, 0, false), S::Falling},
        RuleCase{"LandsOnFlatGround", Sensed(S::Falling, true, 0, -4, false), S::Grounded},
        RuleCase{"ThrownUpwardsRises", Sensed(S::Grounded, false, 0, 3, false), S::Rising}),
    [](const testing::TestParamInfo<RuleCase>& caseInfo) { return caseInfo.param.name; });

// The controller on real physics: a floor, and whatever a case adds.
struct CourseCase {
  std::string name;
  // Adds geometry to the floor the test lays itself; left empty, the floor is all there is.
  std::function<void(engine::Scene&)> course;
  glm::vec3 start;
  glm::vec2 input{0.0f};
  double jumpAt = -1;  // seconds; none when negative
  double seconds = 2.0;
  // Compared whole, so an extra state, such as a short Falling from a hop, fails the case just as
  // a missing one does.
  std::vector<CharacterMotionState> states;  // every state it enters, in order
  // The highest value is the greatest height of the feet seen after a frame, with the start height
  // as its lower bound.
  std::function<void(const glm::vec3& start, const glm::vec3& end, float highest)> check;
  std::function<void(toolkits::CharacterController&)> tune = nullptr;  // its scene data
  friend void PrintTo(const CourseCase& c, std::ostream* out) { *out << c.name; }
};

// The position is the centre and the size is the full extent: a box 1 high at y = -0.5 has its top
// at 0. A positive roll turns about z and lifts the +x end.
void Box(engine::Scene& scene, const glm::vec3& size, const glm::vec3& at, float rollDegrees = 0) {
  engine::SceneObject& box = scene.CreateObject("Box");
  box.GetTransform().SetPosition(at);
  box.GetTransform().SetEulerAngles({0.0f, 0.0f, rollDegrees});
  box.AddComponent<engine::BoxCollider>().SetSize(size);
}

// The up vector turned about z by the angle. For 30 degrees it is (-0.5, 0.866, 0), leaning back
// against the rise towards +x.
glm::vec3 SlopeNormal(float degrees) {
  const float a = glm::radians(degrees);
  return {-std::sin(a), std::cos(a), 0.0f};
}

// A plank whose top face passes through the origin, rising towards +x at the angle.
void Slope(engine::Scene& scene, float degrees) {
  // The plank is 0.2 thick, so its centre sits half of that, 0.1, below the origin along the
  // normal. At 30 degrees that is (0.05, -0.087, 0). Its lower half lies under the floor, so the
  // slope seems to grow out of the floor at x = 0.
  Box(scene, {8.0f, 0.2f, 4.0f}, -SlopeNormal(degrees) * 0.1f, degrees);
}

// Where the character's feet are when its round bottom rests on that slope above x.
glm::vec3 OnSlope(float degrees, float x) {
  // Must equal the radius the test gives the capsule, or the start would be inside the plank or
  // too far above it.
  constexpr float kRadius = 0.35f;
  const glm::vec3 surface{x, x * std::tan(glm::radians(degrees)), 0.0f};
  // The centre of the round bottom lies one radius plus a 1 cm gap from the surface along the
  // normal, and the feet are one radius straight below that centre. For 30 degrees and x = 2 the
  // surface point is (2, 1.155) and the feet come to (1.82, 1.117). Putting the feet on the
  // surface point itself would push the round bottom into the plank.
  return surface + SlopeNormal(degrees) * (kRadius + 0.01f) - glm::vec3(0.0f, kRadius, 0.0f);
}

// SceneFixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class CharacterCourse : public testing_support::SceneFixture,
                        public testing::WithParamInterface<CourseCase> {};

TEST_P(CharacterCourse, EntersTheStatesItShould) {
  const CourseCase& c = GetParam();
  engine::Scene& scene = GetScene();
  // The floor's top is at y = 0, which is why the checks can read a height of 0 as standing on it.
  Box(scene, {40.0f, 1.0f, 40.0f}, {0.0f, -0.5f, 0.0f});
  if (c.course) c.course(scene);
  engine::SceneObject& object = Create("Character");
  object.GetTransform().SetPosition(c.start);
  auto& capsule = object.AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.35f);
  capsule.SetHeight(1.8f);
  // Half the height of 1.8, so the capsule's lowest point is the object's own position. The test
  // relies on this wherever it treats the position as the feet.
  capsule.SetCenter({0.0f, 0.9f, 0.0f});
  auto& character = object.AddComponent<toolkits::CharacterController>();
  if (c.tune) c.tune(character);
  std::vector<CharacterMotionState> entered;
  // Subscribed before the first frame, so the first state entered is on the list too. The
  // connection is declared after the vector it writes to and therefore ends before it, while the
  // character lives on in the scene.
  engine::ScopedConnection heard = character.StateChanged.Subscribe(
      [&](CharacterMotionState, CharacterMotionState to) { entered.push_back(to); });

  // Set once and held for the whole run; x moves the character along world x and y along world z.
  character.SetMoveInput(c.input);
  float highest = c.start.y;
  bool jumped = false;
  while (scene.GetClock().GameTime() < c.seconds) {
    // The flag keeps it to one jump, since the time condition stays true on later frames. The
    // request is made before the step, so it is in place when that frame runs.
    if (!jumped && c.jumpAt >= 0 && scene.GetClock().GameTime() >= c.jumpAt) {
      character.Jump();
      jumped = true;
    }
    Step();
    highest = std::max(highest, object.GetTransform().Position().y);
  }
  // Names are compared instead of enum values, so a mismatch prints two readable lists.
  std::vector<std::string> names;
  for (CharacterMotionState state : entered)
    names.emplace_back(toolkits::MotionStateName(state));
  std::vector<std::string> wanted;
  for (CharacterMotionState state : c.states)
    wanted.emplace_back(toolkits::MotionStateName(state));
  EXPECT_EQ(names, wanted);
  if (c.check) c.check(c.start, object.GetTransform().Position(), highest);
}

constexpr float kSteep = 60.0f;
// The rows expect the controller's default slope limit to lie between these two angles.
constexpr float kWalkable = 30.0f;

INSTANTIATE_TEST_SUITE_P(
    Courses, CharacterCourse,
    testing::Values(
        CourseCase{"StandsStillOnFlatGround",
                   {},
                   {0, 0, 0},
                   {0, 0},
                   -1,
                   1.0,
                   {S::Grounded},
                   [](const glm::vec3& from, const glm::vec3& to, float) {
                     EXPECT_LT(glm::length(to - from), 0.02f);
                   }},
        CourseCase{"WalksOnFlatGround",
                   {},
                   {0, 0, 0},
                   {0, 1},
                   -1,
                   1.0,
                   {S::Grounded},
                   [](const glm::vec3& from, const glm::vec3& to, float) {
                     // Close to full speed (4.5 m/s) after a short start, and no hop.
                     EXPECT_GT(to.z - from.z, 3.5f);
                     EXPECT_NEAR(to.x, from.x, 0.02f);
                     EXPECT_NEAR(to.y, from.y, 0.02f);
                   }},
        // Within the limit, the slope holds it where it stands.
        CourseCase{"StandsOnAWalkableSlope",
                   [](engine::Scene& scene) { Slope(scene, kWalkable); },
                   OnSlope(kWalkable, 2.0f),
                   {0, 0},
                   -1,
                   1.5,
                   {S::Grounded},
                   [](const glm::vec3& from, const glm::vec3& to, float) {
                     // OnSlope starts it 1 cm off the plank, so a little settling has to fit in
                     // the tolerance.
                     EXPECT_LT(glm::length(to - from), 0.05f);
                   }},
        // And walks up it at the speed it walks on the flat.
        CourseCase{"WalksUpAWalkableSlope",
                   [](engine::Scene& scene) { Slope(scene, kWalkable); },
                   {-1.0f, 0, 0},
                   {1, 0},
                   -1,
                   1.0,
                   {S::Grounded},
                   [](const glm::vec3&, const glm::vec3& to, float) {
                     // At 30 degrees a height of 0.8 means x is about 1.4, some 2.4 m from the
                     // start at -1.
                     EXPECT_GT(to.y, 0.8f);
                     // The round bottom touches the slope beside the feet, not under them, so the
                     // feet ride 0.35 / cos 30 - 0.35, about 0.05, above the surface. The
                     // tolerance of 0.1 covers that.
                     EXPECT_NEAR(to.y, std::tan(glm::radians(kWalkable)) * to.x, 0.1f);
                   }},
        // Past it, the character slides down to the floor and stands there.
        CourseCase{"SlidesDownASteepSlope",
                   [](engine::Scene& scene) { Slope(scene, kSteep); },
                   OnSlope(kSteep, 1.0f),
                   {0, 0},
                   -1,
                   2.0,
                   {S::Sliding, S::Falling, S::Grounded},
                   [](const glm::vec3& from, const glm::vec3& to, float) {
                     // The feet start near x = 0.69, so they must end below about 0.19, back
                     // towards the foot of the plank.
                     EXPECT_LT(to.x, from.x - 0.5f);
                     EXPECT_NEAR(to.y, 0.0f, 0.05f);
                   }},
        CourseCase{"CannotClimbASteepSlope",
                   [](engine::Scene& scene) { Slope(scene, kSteep); },
                   {-2.0f, 0, 0},
                   {1, 0},
                   -1,
                   2.0,
                   {S::Grounded},
                   [](const glm::vec3&, const glm::vec3& to, float highest) {
                     // With the feet on the floor, the round bottom meets the plank at about x =
                     // -0.2. Getting much further would mean lifting the feet.
                     EXPECT_LT(highest, 0.3f);
                     EXPECT_LT(to.x, 0.5f);
                   }},
        CourseCase{"FallsOffALedge",
                   [](engine::Scene& scene) {
                     // The top is at 1.5, where the character starts, and the edge is at z = 2, so
                     // an end past 2.5 on the floor shows that it went over.
                     Box(scene, {4, 1.5f, 4}, {0, 0.75f, 0});
                   },
                   {0, 1.5f, 0},
                   {0, 1},
                   -1,
                   2.0,
                   {S::Grounded, S::Falling, S::Grounded},
                   [](const glm::vec3&, const glm::vec3& to, float) {
                     EXPECT_GT(to.z, 2.5f);
                     EXPECT_NEAR(to.y, 0.0f, 0.02f);
                   }},
        CourseCase{"JumpsRisesToTheApexAndLands",
                   {},
                   {0, 0, 0},
                   {0, 0},
                   0.3,
                   2.0,
                   {S::Grounded, S::Jumping, S::Rising, S::Falling, S::Grounded},
                   [](const glm::vec3& from, const glm::vec3& to, float highest) {
                     // The height is sampled once a frame and can miss the true apex slightly.
                     EXPECT_NEAR(highest, 1.2f, 0.1f);  // the jump height asked for
                     EXPECT_NEAR(to.y, from.y, 0.02f);
                   }},
        // Settings out of range are replaced by the defaults: it walks and jumps as usual.
        CourseCase{"DamagedSettingsFallBackToDefaults",
                   {},
                   {0, 0, 0},
                   {0, 1},
                   0.3,
                   2.0,
                   {S::Grounded, S::Jumping, S::Rising, S::Falling, S::Grounded},
                   [](const glm::vec3& from, const glm::vec3& to, float highest) {
                     EXPECT_NEAR(highest, 1.2f, 0.1f);
                     // Two seconds at 4.5 m/s would be 9 m; 7 leaves room for the start and the
                     // jump. A NaN position would fail here too, as comparisons with NaN are
                     // false.
                     EXPECT_GT(to.z - from.z, 7.0f);
                   },
                   [](toolkits::CharacterController& character) {
                     // NaN is neither below a minimum nor above a maximum, so a plain range test
                     // lets it through; the other three values are ordinary numbers out of range.
                     character.moveSpeed = std::numeric_limits<float>::quiet_NaN();
                     character.jumpHeight = -1.0f;
                     character.slopeLimit = 200.0f;
                     character.airControl = 5.0f;
                   }}),
    [](const testing::TestParamInfo<CourseCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
