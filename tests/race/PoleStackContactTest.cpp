/*
 * Drops a ball onto a fixed box and counts the medium impact haptics that the contact causes. Each
 * case starts from a fresh scene with a haptic manager, a target and a ball, lets one second pass
 * and reads the scene's play count. The target carries a block part, an explosive part or neither,
 * so the cases tell a contact with a stack part from one with a bare collider.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallEffects.h"
#include "gameplay/RaceFixture.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "race/PoleStackPart.h"
#include "race/PoleStackPartTNT.h"

namespace {

class PoleStackContactTest : public race_testing::RaceFixture {};

TEST_F(PoleStackContactTest, ABallVibratesMediumOnPoleStackPartsWhateverTheCohort) {
  enum class Target { Block, Explosive, PlainBox };
  struct Case {
    std::string name;
    Target target;
    bool polish;
    int vibrations;
  };
  const std::vector<Case> cases = {
      {"a stack block", Target::Block, false, 1},
      {"an explosive", Target::Explosive, false, 1},
      {"a stack block, polish", Target::Block, true, 1},
      {"a plain box", Target::PlainBox, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Switches().Polish = c.polish;
    auto& haptics = Create("Feedback").AddComponent<HapticManager>();
    haptics.UnMute();
    // With no minimum gap, a haptic cannot be dropped for following another too closely.
    haptics.SetMinTimeBetweenHaptic(0.0f);

    auto& target = Create("Target");
    auto& targetBody = target.AddComponent<engine::Rigidbody>();
    targetBody.SetIsKinematic(true);
    target.AddComponent<engine::BoxCollider>().SetSize({1.0f, 0.5f, 1.0f});
    if (c.target == Target::Block) target.AddComponent<PoleStackPart>();
    if (c.target == Target::Explosive) target.AddComponent<PoleStackPartTNT>();

    auto& ball = Create("Ball");
    // The box top lies at 0.25 and the ball's underside at 0.88, so it falls 0.63 before touching.
    ball.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>().SetRadius(0.12f);
    ball.AddComponent<Ball>();
    ball.AddComponent<BallEffects>();
    Simulate(1.0);

    EXPECT_EQ(engine::Haptics::Of(GetScene()).PlayCount(HapticTypes::MediumImpact), c.vibrations);
  }
}

}  // namespace
