/*
 * Exercises the particle system: how many particles are emitted and when they die, the colour
 * worked out for them, the space they move in and where their randomness comes from. Make builds a
 * quiet system, so a test turns on just the source it checks: bursts, a rate or a direct Emit.
 * Time then moves in two ways: the fixture's Step and Simulate run the scene, while ps.Simulate
 * advances one system directly.
 */
#include <gtest/gtest.h>

#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Random.h"
#include "platform/scene/Transform.h"
#include "support/SceneFixture.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::ParticleSystem;

// Particles are simulated headless exactly as in a window.
class ParticleTest : public testing_support::SceneFixture {
 protected:
  ParticleTest() { GetScene().AddSystem<engine::NullRenderer>(GetScene()); }
  // With a zero rate, particles come just from what the test adds, so exact counts can be
  // expected.
  ParticleSystem& Make(bool playOnAwake = false) {
    auto& ps = Create("effect").AddComponent<ParticleSystem>();
    ps.SetPlayOnAwake(playOnAwake);
    ps.SetRateOverTime(0);
    ps.SetStartLifetime(1.0f);
    return ps;
  }
};

TEST_F(ParticleTest, BurstsAndRateEmitTheirCountsAndParticlesDieAtTheirLifetime) {
  auto& ps = Make();
  ps.SetLooping(false);
  ps.SetDuration(1.0f);
  // A burst reads as time, count, cycles and interval: 30 at 0 s, then 5 at 0.5 s and 5 more at
  // 0.6 s, which gives the counts 30, 35 and 40 below.
  ps.SetBursts({{0.0f, 30}, {0.5f, 5, 2, 0.1f}});
  Step(5);
  EXPECT_EQ(ps.ParticleCount(), 0u) << "nothing before Play";
  ps.Play();
  Step();
  EXPECT_EQ(ps.ParticleCount(), 30u);
  Simulate(0.55);  // past 0.5: the first cycle of the second burst
  EXPECT_EQ(ps.ParticleCount(), 35u);
  Simulate(0.1);
  EXPECT_EQ(ps.ParticleCount(), 40u);
  EXPECT_TRUE(ps.IsPlaying());
  Simulate(0.5);  // the first burst is a second old
  // The clock is a little past 1.15 s: the 30 from 0 s are gone, while the two fives live until
  // about 1.5 s and 1.6 s.
  EXPECT_EQ(ps.ParticleCount(), 10u);
  Simulate(1.0);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  EXPECT_FALSE(ps.IsPlaying()) << "emitted all and every particle died";
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleTest, RateOverTimeCarriesFractionsAndLoops) {
  auto& ps = Make(true);  // plays at its first frame
  ps.SetRateOverTime(10);
  // A lifetime far beyond the two simulated seconds means that no death lowers the counts.
  ps.SetStartLifetime(100.0f);
  ps.SetDuration(0.5f);
  Simulate(1.0);
  EXPECT_EQ(ps.ParticleCount(), 10u) << "10 a second over two loops of the duration";
  EXPECT_TRUE(ps.IsEmitting());
  ps.SetMaxParticles(12);
  Simulate(1.0);
  // Without the cap the second second would have brought the count to 20.
  EXPECT_EQ(ps.ParticleCount(), 12u) << "capped";
}

TEST_F(ParticleTest, StopEndsEmissionAndCanClear) {
  auto& ps = Make();
  ps.SetRateOverTime(60);
  ps.Play();
  Simulate(0.5);
  const auto count = ps.ParticleCount();
  ASSERT_GT(count, 20u);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive()) << "what was emitted lives on";
  Step();
  EXPECT_LE(ps.ParticleCount(), count);
  ps.Play();
  Step(3);
  ps.Stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0u);
  ps.Emit(7);
  EXPECT_EQ(ps.ParticleCount(), 7u) << "Emit works when not playing";
}

TEST_F(ParticleTest, ColourIsStartTimesLifetimeTimesSpeed) {
  auto& ps = Make();
  ps.SetStartColor(Color(1, 0.5f, 1, 1));
  ps.SetStartSpeed(0.0f);
  ps.SetStartLifetime(2.0f);
  ps.SetColorOverLifetime(Gradient::Between(Color(1, 1, 1, 1), Color(0, 1, 1, 0)));
  ps.Emit(1);
  // One second of a two-second life samples the gradient halfway, at (0.5, 1, 1, 0.5); times the
  // start colour (1, 0.5, 1, 1) this gives 0.5 for r, g and a.
  ps.Simulate(1.0f);
  ASSERT_EQ(ps.ParticleCount(), 1u);
  const Color half = ps.ParticleColor(ps.Particles()[0]);
  EXPECT_NEAR(half.r, 0.5f, 1e-4f);
  EXPECT_NEAR(half.g, 0.5f, 1e-4f);
  EXPECT_NEAR(half.a, 0.5f, 1e-4f);

  ps.SetColorOverLifetimeEnabled(false);
  ps.SetColorBySpeed(Gradient::Between(Color(0, 0, 0), Color(1, 1, 1)), {0.0f, 10.0f});
  ps.Clear();
  ps.SetStartSpeed(5.0f);
  ps.SetGravityModifier(0);
  ps.Emit(1);
  EXPECT_NEAR(ps.ParticleColor(ps.Particles()[0]).b, 0.5f, 1e-4f) << "5 of 0..10 is halfway";
}

TEST_F(ParticleTest, ParticlesMoveWithTheObjectOnlyInLocalSpace) {
  auto& ps = Make();
  ps.SetStartSpeed(0.0f);
  // A point shape and zero speed leave the particle exactly at the emitter's origin, so positions
  // can be compared without a tolerance.
  ps.SetShape(ParticleSystem::ShapeType::Point);
  auto& world = Create("world effect").AddComponent<ParticleSystem>();
  world.SetPlayOnAwake(false);
  world.SetStartSpeed(0.0f);
  world.SetShape(ParticleSystem::ShapeType::Point);
  world.SetSpace(ParticleSystem::SimulationSpace::World);
  ps.Emit(1);
  world.Emit(1);
  ps.Object().GetTransform().SetPosition({3, 0, 0});
  world.Object().GetTransform().SetPosition({3, 0, 0});
  EXPECT_EQ(ps.ParticleWorldPosition(ps.Particles()[0]), glm::vec3(3, 0, 0));
  EXPECT_EQ(world.ParticleWorldPosition(world.Particles()[0]), glm::vec3(0, 0, 0));

  // Gravity pulls down in world terms whatever the object's turn.
  ps.Object().GetTransform().SetEulerAngles({0, 0, 90});
  ps.SetGravityModifier(1);
  ps.Simulate(0.5f);
  // Half a second of fall is about 1.2 units. Had gravity turned with the object, the particle
  // would have moved along x and y would have stayed near 0.
  EXPECT_LT(ps.ParticleWorldPosition(ps.Particles()[0]).y, -1.0f);
}

TEST_F(ParticleTest, ASeedRepeatsItsParticlesAndTheGamesRandomIsUntouched) {
  auto& a = Make();
  auto& b = Make();
  a.SetStartSpeed({1.0f, 5.0f});
  b.SetStartSpeed({1.0f, 5.0f});
  a.SetRandomSeed(42);
  b.SetRandomSeed(42);
  const auto before = GetScene().GetRandom().State();
  a.Emit(20);
  b.Emit(20);
  EXPECT_EQ(GetScene().GetRandom().State(), before);
  for (std::size_t i = 0; i < 20; ++i)
    EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
  // Guards against an empty success: if the seed gave one velocity to the whole batch, the loop
  // above would pass too.
  EXPECT_NE(a.Particles()[0].velocity, a.Particles()[1].velocity);
}

}  // namespace
