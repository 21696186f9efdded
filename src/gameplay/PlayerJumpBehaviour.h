#pragma once
// A player's bounce and long jump. Players never walk: each landing on a trampoline bounces the
// body straight up at a fixed speed, and a passed hoop launches it on a ballistic arc at a fixed
// elevation onto the next trampoline of its lane. For 0.2 seconds after a launch trampolines are
// ignored, so the one it leaves cannot cancel the jump. When the race is decided the body
// freezes where it is.

#include <optional>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace engine {
class Rigidbody;
}
class PlayerStateBehaviour;

class PlayerJumpBehaviour : public engine::Component {
 public:
  static constexpr float kDefaultJumpUpVelocity = 10.0f;
  static constexpr float kDefaultLongJumpAngle = 65.0f;
  static constexpr float kLongJumpGuardSeconds = 0.2f;

  float JumpUpVelocity() const { return jumpUpVelocity; }
  void SetJumpUpVelocity(float value) { jumpUpVelocity = value; }
  // Degrees of elevation of every long jump.
  float LongJumpAngle() const { return longJumpAngle; }
  void SetLongJumpAngle(float degrees) { longJumpAngle = degrees; }
  bool IsMakingLongJump() const { return isMakingLongJump; }

  engine::Event<> OnJump;
  engine::Event<> OnLongJump;

  // A bounce: the velocity becomes (0, JumpUpVelocity, 0). Nothing during a long jump's guard.
  void Jump();
  void LongJumpToTarget(const glm::vec3& target);

  // The launch at a fixed elevation from `from` whose arc passes through `target`, under a
  // gravity of magnitude `gravity` (drag and collisions aside); none when no arc at that angle
  // reaches the target.
  static std::optional<glm::vec3> LongJumpVelocity(const glm::vec3& from, const glm::vec3& target,
                                                   float angleDegrees, float gravity);
  // Where that arc is once `fraction` of the horizontal way is behind it (0 the launch, 1 the
  // target); none when there is no arc.
  static std::optional<glm::vec3> LongJumpPoint(const glm::vec3& from, const glm::vec3& target,
                                                float angleDegrees, float gravity, float fraction);

  void OnCreate() override;

 private:
  engine::Routine LongJumpGuard();
  void Stop();

  float jumpUpVelocity = kDefaultJumpUpVelocity;
  float longJumpAngle = kDefaultLongJumpAngle;
  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<PlayerStateBehaviour> playerStateBehaviour;
  bool isMakingLongJump = false;
  engine::RoutineHandle guard;
  engine::ScopedConnection onWin;
  engine::ScopedConnection onLose;
};
