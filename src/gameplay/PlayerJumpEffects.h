#pragma once
// A player's bounce felt and heard: each bounce vibrates (medium impact) and, in the polish
// cohort, plays the jump sound once.

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace engine {
class AudioClip;
}

class PlayerJumpEffects : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  const Clip& JumpAudioClip() const { return jumpAudioClip; }
  void SetJumpAudioClip(Clip clip) { jumpAudioClip = std::move(clip); }

  void OnCreate() override;

 private:
  void OnJump() const;

  Clip jumpAudioClip;
  engine::ScopedConnection jumped;
};
