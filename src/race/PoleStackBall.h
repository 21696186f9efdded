#pragma once
// Which ball, if any, a contact with a pole-stack part came from.

namespace engine {
struct Contact;
}
class Ball;

class PoleStackBall {
 public:
  PoleStackBall() = delete;

  // The Ball on the other collider's object or on its body's object; valid within the call.
  static Ball* Of(const engine::Contact& contact);
};
