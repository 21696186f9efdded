/*
 * Drives EffectsManager through a real scene and checks what reaches it: the offset of the active
 * camera's view, the confetti objects added at the root, and the log lines for text that cannot be
 * shown. The fixture registers one camera as the active one, since a shake acts on whichever
 * camera the camera manager names. Shake tests compare the view with its rest matrix, and confetti
 * tests compare the number of scene roots before and after a burst.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "feedback/ConfettiTemplates.h"
#include "feedback/EffectsManager.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraImpulseSource.h"
#include "platform/render/ParticleSystem.h"
#include "support/SceneFixture.h"

namespace {

using Impulse = CameraShakeController::ImpulseType;
using Kind = EffectsManager::ConfettiType;

class EffectsManagerTest : public testing_support::SceneFixture {
 protected:
  // Members are built in the order they are declared, so the camera manager and the camera exist
  // before the effects object, and the camera is active before a test asks for a shake.
  EffectsManagerTest()
      : cameras(Create("Cameras").AddComponent<Hypercasual::Core::CameraManager>()),
        camera(MakeCamera("Main Camera")),
        effects(Create("Effects").AddComponent<EffectsManager>()) {
    cameras.SetActiveCamera(camera);
  }
  engine::Camera& MakeCamera(const char* name) {
    auto& object = Create(name);
    object.GetTransform().SetPosition({0.0f, 7.0f, -9.0f});
    object.GetTransform().LookAt({0.0f, 2.0f, 8.0f});
    return object.AddComponent<engine::Camera>();
  }
  engine::CameraImpulseSource& Source() { return *effects.ImpulseController().ImpulseSource(); }
  // The largest swing of the view away from rest over a second.
  static float Swing(const engine::Camera& c) { return glm::length(c.ShakePosition()); }
  float MaxSwing(engine::Camera& c) {
    float most = 0;
    // The view swings back to rest, so a single sample could miss the peak; all 60 frames of the
    // second are sampled and the largest kept.
    for (int i = 0; i < 60; ++i) {
      Step();
      most = std::max(most, Swing(c));
    }
    return most;
  }

  Hypercasual::Core::CameraManager& cameras;
  engine::Camera& camera;
  EffectsManager& effects;
};

TEST_F(EffectsManagerTest, AShakeMovesTheViewAndReturnsItExactlyToRest) {
  // The matrix is later compared for exact equality, so even a tiny offset left over from the
  // shake fails the test.
  const glm::mat4 rest = camera.ViewMatrix();
  const glm::vec3 position = camera.GetTransform().Position();
  const glm::quat rotation = camera.GetTransform().Rotation();
  effects.CameraShake(Impulse::Heavy);
  Step(3);
  EXPECT_NE(camera.ViewMatrix(), rest);
  EXPECT_EQ(camera.GetTransform().Position(), position);  // the rest placement is never moved
  Simulate(1.0);
  EXPECT_EQ(Source().ActiveImpulseCount(), 0u);
  EXPECT_EQ(camera.ShakePosition(), glm::vec3(0.0f));
  EXPECT_EQ(camera.ShakeRotation(), glm::vec3(0.0f));
  EXPECT_EQ(camera.ViewMatrix(), rest);
  EXPECT_EQ(camera.GetTransform().Position(), position);
  EXPECT_EQ(camera.GetTransform().Rotation(), rotation);
}

TEST_F(EffectsManagerTest, HeavierShakesSwingFurther) {
  // Starting from zero also requires the light shake to move the view at all.
  float previous = 0;
  for (const Impulse type : {Impulse::Light, Impulse::Medium, Impulse::Heavy}) {
    effects.CameraShake(type);
    const float swing = MaxSwing(camera);
    EXPECT_GT(swing, previous) << static_cast<int>(type);
    previous = swing;
  }
}

TEST_F(EffectsManagerTest, AnUnknownStrengthKeepsTheShapeLastSet) {
  effects.CameraShake(Impulse::Heavy);
  // No strength has the value 9, yet the impulse is still fired: the count becomes 2 and both
  // signals carry the heavy shape.
  effects.CameraShake(static_cast<Impulse>(9));
  EXPECT_EQ(Source().ImpulseCount(), 2);
  const auto& heavy = effects.ImpulseController().HeavySignal();
  for (const engine::ShakeSignal& signal : Source().ActiveSignals())
    EXPECT_EQ(signal, heavy);
  // If the light and heavy shapes were equal, the comparison above would prove nothing.
  EXPECT_NE(heavy, effects.ImpulseController().LightSignal());
}

TEST_F(EffectsManagerTest, TheShakeFollowsTheLiveCameraAndSettlesInFrozenTime) {
  auto& other = MakeCamera("Other Camera");
  const glm::mat4 rest = camera.ViewMatrix();
  // At scale 0 game time stands still, so a shake timed by it would never settle.
  GetScene().GetClock().SetTimeScale(0.0f);
  effects.CameraShake(Impulse::Heavy);
  Step(2);
  EXPECT_GT(Swing(camera), 0.0f);
  cameras.SetActiveCamera(other);
  Step();
  EXPECT_EQ(camera.ViewMatrix(), rest);  // left behind at rest
  EXPECT_GT(Swing(other), 0.0f);
  Simulate(1.0);  // real time runs on
  EXPECT_EQ(Swing(other), 0.0f);
}

TEST_F(EffectsManagerTest, EachConfettiKindBurstsItsPiecesAndThenRemovesItself) {
  for (const Kind kind : {Kind::Confetti_1, Kind::Confetti_2, Kind::Confetti_3, Kind::Confetti_4}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // With n roots beforehand, the burst becomes root number n, counted from zero. The index holds
    // for each kind because the previous burst has gone by the end of its pass.
    const std::size_t roots = GetScene().RootCount();
    effects.PlayConfetti(kind);
    Step();
    ASSERT_EQ(GetScene().RootCount(), roots + 1);
    engine::SceneObject& burst = GetScene().Root(roots);
    EXPECT_EQ(burst.GetTransform().Position(), glm::vec3(0.0f, 2.0f, 4.0f));
    std::size_t pieces = 0;
    for (const auto* particles : burst.GetComponentsInChildren<engine::ParticleSystem>())
      pieces += particles->ParticleCount();
    EXPECT_EQ(pieces, static_cast<std::size_t>(ConfettiTemplates::PieceCount(kind)));
    EXPECT_GT(pieces, 50u);
    Simulate(4.0);
    EXPECT_EQ(GetScene().RootCount(), roots);
  }
}

TEST_F(EffectsManagerTest, AuthoredConfettiReplaceTheBuiltInOnesAndAKindListedTwiceKeepsItsFirst) {
  int built = 0;
  // The templates add 1 and 10, so the total tells which was built: 1 is the first alone, 10 the
  // second, 11 both.
  const engine::Template first("first", [&](engine::SceneObject&) { ++built; });
  const engine::Template second("second", [&](engine::SceneObject&) { built += 10; });
  engine::ScopedLogCapture log;
  effects.SetConfettis({{Kind::Confetti_2, first}, {Kind::Confetti_2, second}});
  EXPECT_TRUE(log.Contains("twice"));
  effects.PlayConfetti(Kind::Confetti_2);
  EXPECT_EQ(built, 1);
  // Counted after the registered burst, so that only the two refused kinds could change it.
  const std::size_t roots = GetScene().RootCount();
  effects.PlayConfetti(Kind::Confetti_1);  // no longer registered
  effects.PlayConfetti(static_cast<Kind>(8));
  EXPECT_EQ(GetScene().RootCount(), roots);
}

TEST_F(EffectsManagerTest, TextWithoutAPopUpManagerOrTemplateIsOnlyLogged) {
  engine::ScopedLogCapture log;
  const std::size_t roots = GetScene().RootCount();
  // The fixture creates no pop-up manager and sets no text template, so both calls must leave the
  // scene as it was.
  effects.ShowText("+1", {0.0f, 1.0f, 2.0f});
  effects.ShowBigText("Perfect!", engine::Color::White());
  EXPECT_TRUE(log.Contains("no pop-up manager"));
  EXPECT_EQ(GetScene().RootCount(), roots);
}

}  // namespace
