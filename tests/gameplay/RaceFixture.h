#pragma once
// A headless scene with the level manager, a switch record (every switch off unless a test turns
// it on) and, on demand, the test level built in code on real physics.

#include <functional>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/TestLevel.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "experiments/ABSettings.h"
#include "feedback/AudioManager.h"
#include "feedback/EffectsManager.h"
#include "feedback/HapticManager.h"
#include "gameplay/Ball.h"
#include "gameplay/HoopBase.h"
#include "gameplay/InputManager.h"
#include "gameplay/InputPanel.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"
#include "ui/PanelManager.h"

namespace race_testing {

class RaceFixture : public testing_support::SceneFixture {
 protected:
  RaceFixture() { AddManagers(); }

  // A new scene, for a case that needs a race of its own.
  void Fresh() {
    Restart();
    AddManagers();
  }

  static LevelManager& Manager() { return *LevelManager::Instance(); }
  static ABSettings& Switches() { return *ABSettings::Instance(); }
  double Now() { return GetScene().GetClock().GameTime(); }

  // The test level, made for the manager's level number as the level controller would, after
  // its first frame: hoops chosen and created, lanes and players built.
  Level& BuildLevel(const nlohmann::json& data = nlohmann::json::object()) {
    auto& root = GetScene().Instantiate(ForCurrentLevel(content::TestLevel::Build(data)));
    Step();
    return *root.GetComponent<Level>();
  }

  // A level template tagged with the manager's level number.
  static engine::Template ForCurrentLevel(const engine::Template& level) {
    return LevelInfo::Tagged(level, Manager().Level());
  }

  // Runs frames until the condition holds (true) or the seconds have passed (false).
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  static Lane& UserLane(Level& level) {
    return *level.Lanes().at(static_cast<std::size_t>(level.UserPlayerIndex()));
  }
  static engine::SceneObject& UserPlayer(Level& level) { return *UserLane(level).Player(); }
  static PlayerThrowBehaviour& Thrower(engine::SceneObject& player) {
    return *player.GetComponent<PlayerThrowBehaviour>();
  }
  static PlayerJumpBehaviour& Jumper(engine::SceneObject& player) {
    return *player.GetComponent<PlayerJumpBehaviour>();
  }
  static engine::Rigidbody& Body(engine::SceneObject& player) {
    return *player.GetComponent<engine::Rigidbody>();
  }
  static HoopBase& HoopOf(const LanePart& lanePart) {
    return *lanePart.Object().GetComponentInChildren<HoopBase>();
  }

  // What a touch goes through to reach the players: the input, a screen, the input panel open on
  // a canvas and the input manager.
  void AddTouchInput() {
    GetScene().AddSystem<engine::Input>().SetDpi(100.0f);
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    auto& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    Create("Panels").AddComponent<Nuboworks::Panels::PanelManager>();
    auto& input = Create("Input", &canvas);
    input.SetActive(false);
    input.AddComponent<engine::RectTransform>().Stretch();
    input.AddComponent<Hypercasual::Core::InputPanel>().PanelProperties().OpenOnStart = true;
    input.SetActive(true);
    Create("Input Manager").AddComponent<InputManager>();
  }

  // The feedback managers, with haptics unmuted and unthrottled and sound on a silent back end;
  // the effects manager too when asked.
  void AddFeedback(bool withEffects) {
    engine::Scene& scene = GetScene();
    scene.AddSystem<engine::AudioSystem>(scene.GetClock(),
                                         std::make_unique<engine::NullAudioBackend>());
    auto& feedback = Create("Feedback");
    auto& audio = feedback.AddComponent<AudioManager>();
    audio.SetAllAudioMinTimeBetweenPlayback(0.0f);
    audio.SetOneAudioMinTimeBetweenPlayback(0.0f);
    auto& haptics = feedback.AddComponent<HapticManager>();
    haptics.UnMute();
    haptics.SetMinTimeBetweenHaptic(0.0f);
    if (withEffects) feedback.AddComponent<EffectsManager>();
  }

  void AddManagers() {
    auto& managers = Create("Managers");
    managers.AddComponent<LevelManager>();
    managers.AddComponent<ABSettings>();
    Step();  // the level manager initialises: NotPlaying
  }

  // Waits, holding a ball, until the player is `secondsAfterBounce` past its next bounce.
  bool WaitForMomentOfBounce(engine::SceneObject& player, double secondsAfterBounce) {
    double bounced = -1;
    engine::ScopedConnection jumped = Jumper(player).OnJump.Subscribe([&] { bounced = Now(); });
    if (!RunUntil([&] { return bounced >= 0; }, 5.0)) return false;
    return RunUntil(
        [&] { return Now() >= bounced + secondsAfterBounce - 1e-9 && Thrower(player).HasBall(); },
        secondsAfterBounce + 1.0);
  }
};

}  // namespace race_testing
