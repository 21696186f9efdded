#pragma once
// The animated character a player shows: the procedural jointed character in the player's
// colours, scaled to the player's height, with hands that hold the ball, vibrations on the
// clips' cues, and a controller whose triggers are "Jump" (a bounce), "Idle" and "Finish" (the
// end of the race).

#include <memory>

#include "platform/render/Color.h"
#include "platform/scene/Template.h"
#include "skins/SkinTag.h"

namespace engine {
struct AnimatorController;
}

namespace content {

class PlayerCharacterPrefab {
 public:
  PlayerCharacterPrefab() = delete;

  // The character's height at scale 1.
  static constexpr float kNaturalHeight = 1.75f;

  // With `bodyTag` set the body (not the head and hands) takes its colour from the skin.
  static engine::Template Build(
      const engine::Color& color, const engine::Color& headColor, float height,
      const Hypercasual::Core::SkinTag& bodyTag = Hypercasual::Core::SkinTag::NotSetColor);
  static std::shared_ptr<const engine::AnimatorController> Controller();
};

}  // namespace content
