#pragma once
// The haptics library: named patterns and a plain vibration. In the window each one rumbles the
// first connected game controller; headless, or with no controller, nothing moves. Either way
// every pattern played is counted, so runs and tests can see what the player would have felt.
//
//   auto& haptics = engine::Haptics::Of(scene);
//   haptics.Initialize();
//   haptics.Play(engine::HapticTypes::LightImpact);
//
// Nothing plays (or counts) until Initialize() and after Release().

#include <array>
#include <memory>

#include "platform/haptics/HapticTypes.h"
#include "platform/scene/Scene.h"

namespace engine {

class ControllerRumble;

class Haptics final : public SceneSystem {
 public:
  // How a pattern feels on a controller: motor strengths 0..1 and a length.
  struct Rumble {
    float low = 0;
    float high = 0;
    int milliseconds = 0;
  };

  // With controllers, Initialize() opens SDL's game-controller subsystem.
  explicit Haptics(bool useControllers);
  ~Haptics() override;

  // Adds the system to the scene: controllers in the window, counting only when headless.
  static Haptics& Install(Scene& scene, bool headless);
  // The scene's haptics; a counting-only one is installed when the scene has none.
  static Haptics& Of(Scene& scene);

  void Initialize();
  void Release();
  bool Initialized() const { return initialized_; }

  // None, and values outside the patterns, play nothing.
  void Play(HapticTypes type);
  void Vibrate();

  int PlayCount(HapticTypes type) const;
  int VibrateCount() const { return vibrateCount_; }
  // False when headless or when no controller with rumble is connected.
  bool ControllerConnected() const;

  static Rumble PatternOf(HapticTypes type);
  static constexpr Rumble kVibration{1.0f, 0.7f, 400};

 private:
  static constexpr int kPatternCount = static_cast<int>(HapticTypes::None);
  void Send(const Rumble& rumble);

  bool useControllers_;
  bool initialized_ = false;
  std::unique_ptr<ControllerRumble> rumble_;
  std::array<int, kPatternCount> playCounts_{};
  int vibrateCount_ = 0;
};

}  // namespace engine
