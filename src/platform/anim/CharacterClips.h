#pragma once
// The procedural character's clips and the controller that runs them:
//   Idle    (loop)  breathing, arms swaying a little;
//   Jump            crouch, push off with the arms swinging up, tuck, stretch out; back to Idle;
//   Finish  (loop)  arms up and waving, bouncing on the spot.
// Parameters: the trigger "Jump" (Idle to Jump) and the bool "Finished" (from any state to
// Finish while it is true, back to Idle when it is cleared). Every clip animates the same joints,
// so that no joint is left in the pose of another clip.

#include <memory>

namespace engine {

class AnimationClip;
struct AnimatorController;

class CharacterClips {
 public:
  static std::shared_ptr<const AnimationClip> Idle();
  static std::shared_ptr<const AnimationClip> Jump();
  static std::shared_ptr<const AnimationClip> Finish();
  static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace engine
