/*
 * Checks the components that shift an object's position, rotation or scale by a random amount when
 * it starts. Each test adds a shifter, sets its fields, and then steps the scene, because the
 * shift happens in the first frame and not when the component is added. By default the shifter
 * then removes itself and leaves the object in place. The table covers local and world space,
 * uniform and separate scaling, and the flags that keep the shifter.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/TransformPRSShifter.h"
#include "feedback/TransformPositionShifter.h"
#include "feedback/TransformRotationShifter.h"
#include "feedback/TransformScaleShifter.h"
#include "platform/scene/Scene.h"
#include "support/SceneFixture.h"

namespace {

using engine::SceneObject;
using engine::Space;
using glm::vec3;

// An unrelated component, which shows that a shifter takes only itself away and not its
// neighbours.
class Marker : public engine::Component {};

void ExpectNear(const vec3& actual, const vec3& expected, const std::string& what) {
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(actual[axis], expected[axis], 1e-4f) << what << ", axis " << axis;
}

using TransformShifterTest = testing_support::SceneFixture;

TEST_F(TransformShifterTest, PositionShiftStaysInRangeAndTheShifterLeavesItsObject) {
  // The references would turn false if a shifter destroyed its whole object instead of only
  // itself.
  std::vector<engine::Ref<SceneObject>> objects;
  for (int i = 0; i < 20; ++i) {
    SceneObject& object = Create("crate");
    object.GetTransform().SetLocalPosition({5.0f, 2.0f, 3.0f});
    object.AddComponent<Marker>();
    // Only x has a width, so y and z must come out exactly unchanged.
    object.AddComponent<TransformPositionShifter>().range = RangeVector3({-1, 0, 0}, {1, 0, 0});
    objects.emplace_back(object);
  }
  Step();
  bool anyMoved = false;
  for (const auto& ref : objects) {
    ASSERT_TRUE(ref);
    const vec3 p = ref->GetTransform().LocalPosition();
    EXPECT_LE(std::abs(p.x - 5.0f), 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(p.z, 3.0f);
    // A single draw could be zero, so it is enough that one of the twenty objects moved.
    anyMoved |= p.x != 5.0f;
    // The lookup by the base type finds a shifter of any kind.
    EXPECT_EQ(ref->GetComponent<TransformShifter>(), nullptr);
    EXPECT_NE(ref->GetComponent<Marker>(), nullptr);
  }
  EXPECT_TRUE(anyMoved);
}

TEST_F(TransformShifterTest, EachFormShiftsOnceAsItsFieldsSay) {
  struct Before {
    vec3 localPosition;
    vec3 position;
  };
  struct Case {
    std::string name;
    std::function<void(SceneObject&)> add;
    // Called twice, after the first frame and after three more, so it must describe a state that
    // lasts.
    std::function<void(const SceneObject&, const Before&)> check;
    bool shifterStays = false;
  };
  // Equal ends make the draw certain: exactly one unit along z.
  const RangeVector3 up({0, 0, 1}, {0, 0, 1});
  const std::vector<Case> cases = {
      {"position, local",
       [&](SceneObject& o) { o.AddComponent<TransformPositionShifter>().range = up; },
       [](const SceneObject& o, const Before& b) {
         ExpectNear(o.GetTransform().LocalPosition(), b.localPosition + vec3(0, 0, 1), "local");
       }},
      {"position, world",
       [&](SceneObject& o) {
         auto& s = o.AddComponent<TransformPositionShifter>();
         s.range = up;
         s.local = false;
       },
       [](const SceneObject& o, const Before& b) {
         ExpectNear(o.GetTransform().Position(), b.position + vec3(0, 0, 1), "world");
       }},
      // The object starts facing -z in the world (turned 90 degrees about y under a parent turned
      // as much); a pitch of 90 about its own x points it down, about the world x up.
      {"rotation, own axes",
       [](SceneObject& o) {
         o.AddComponent<TransformRotationShifter>().range = RangeVector3({90, 0, 0}, {90, 0, 0});
       },
       [](const SceneObject& o, const Before&) {
         ExpectNear(o.GetTransform().Forward(), {0, -1, 0}, "forward");
       }},
      {"rotation, world axes",
       [](SceneObject& o) {
         auto& s = o.AddComponent<TransformRotationShifter>();
         s.range = RangeVector3({90, 0, 0}, {90, 0, 0});
         s.space = Space::World;
       },
       [](const SceneObject& o, const Before&) {
         ExpectNear(o.GetTransform().Forward(), {0, 1, 0}, "forward");
       }},
      {"scale, uniform",
       [](SceneObject& o) {
         o.AddComponent<TransformScaleShifter>().range = RangeVector3(vec3(0.5f), vec3(1.0f));
       },
       [](const SceneObject& o, const Before&) {
         // Taking off the starting scale leaves what was drawn; a draw of 0.7 gives 1.7, 2.7 and
         // 3.7, so the same amount is added on each axis.
         const vec3 added = o.GetTransform().LocalScale() - vec3(1, 2, 3);
         EXPECT_GE(added.x, 0.5f);
         EXPECT_LE(added.x, 1.0f);
         ExpectNear(added, vec3(added.x), "same on every axis");
       }},
      {"scale, per axis",
       [](SceneObject& o) {
         auto& s = o.AddComponent<TransformScaleShifter>();
         s.range = RangeVector3(vec3(0.0f), vec3(1.0f));
         s.uniformScaling = false;
       },
       [](const SceneObject& o, const Before&) {
         const vec3 added = o.GetTransform().LocalScale() - vec3(1, 2, 3);
         EXPECT_TRUE(glm::all(glm::greaterThanEqual(added, vec3(0))) &&
                     glm::all(glm::lessThanEqual(added, vec3(1))));
         // Three separate float draws are practically never all equal, so equality would mean that
         // one draw was shared.
         EXPECT_FALSE(added.x == added.y && added.y == added.z);
       }},
      {"position, rotation and scale",
       [](SceneObject& o) {
         auto& s = o.AddComponent<TransformPRSShifter>();
         s.positionRange = RangeVector3({0, 1, 0}, {0, 1, 0});
         s.rotationRange = RangeVector3({0, 90, 0}, {0, 90, 0});
         s.localScaleRange = RangeVector3(vec3(1.0f), vec3(1.0f));
       },
       [](const SceneObject& o, const Before&) {
         const auto& t = o.GetTransform();
         // The expected values are start plus shift: 2 + 1 in y, a turn of 90 + 90 degrees that
         // faces back along z, and 1 added to each scale.
         ExpectNear(t.LocalPosition(), {1, 3, 3}, "position");
         ExpectNear(t.LocalRotation() * vec3(0, 0, 1), {0, 0, -1}, "forward");
         ExpectNear(t.LocalScale(), {2, 3, 4}, "scale");
       }},
      {"not on start",
       [&](SceneObject& o) {
         auto& s = o.AddComponent<TransformPositionShifter>();
         s.range = up;
         s.shiftOnStart = false;
       },
       [](const SceneObject& o, const Before& b) {
         EXPECT_EQ(o.GetTransform().LocalPosition(), b.localPosition);
       },
       true},
      {"kept after the shift",
       [&](SceneObject& o) {
         auto& s = o.AddComponent<TransformPositionShifter>();
         s.range = up;
         s.autoDestroyOnshift = false;
       },
       [](const SceneObject& o, const Before& b) {
         // The second check would fail if the shifter that stays moved its object again in a later
         // frame.
         ExpectNear(o.GetTransform().LocalPosition(), b.localPosition + vec3(0, 0, 1), "once");
       },
       true},
  };

  // A parent that is moved and turned, so that local and world shifts differ.
  SceneObject& parent = Create("parent");
  // The object at local (1, 2, 3) lies at world (13, 2, -1). One unit along local z takes it to
  // (14, 2, -1) and one along world z to (13, 2, 0), so a shift in the wrong space cannot pass.
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
  for (const auto& c : cases) {
    SceneObject& object = Create(c.name, &parent);
    auto& t = object.GetTransform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalScale({1, 2, 3});
    t.SetLocalEulerAngles({0, 90, 0});
    // Recorded before the shifter is added, so the checks measure from the unshifted placement.
    const Before before{t.LocalPosition(), t.Position()};
    c.add(object);
    Step();
    c.check(object, before);
    Step(3);  // later frames change nothing
    c.check(object, before);
    EXPECT_EQ(object.GetComponent<TransformShifter>() != nullptr, c.shifterStays) << c.name;
  }
}

}  // namespace
