#pragma once
// Drives a bot player: it never aims, it only decides every frame, by chance, whether to throw
// the ball it holds now. Where the bouncing player happens to be at that moment decides whether
// the ball goes in, so the moment of throwing is the bot's whole skill. Rubber-banding may hold
// its throws (ShouldThrow).

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PlayerThrowBehaviour;

class BotPlayerController : public engine::Component {
 public:
  static constexpr float kDefaultChanceToThrowEachFrame = 0.9f;

  // A throw happens on a frame whose draw in [0, 1] is strictly above this threshold.
  float ChanceToThrowEachFrame() const { return chanceToThrowEachFrame; }
  void SetChanceToThrowEachFrame(float value) { chanceToThrowEachFrame = value; }
  bool ShouldThrow() const { return shouldThrow; }
  void SetShouldThrow(bool value) { shouldThrow = value; }

  void OnCreate() override;
  void OnUpdate() override;

 private:
  float chanceToThrowEachFrame = kDefaultChanceToThrowEachFrame;
  engine::Ref<PlayerThrowBehaviour> playerThrowBehaviour;
  bool shouldThrow = true;
};
