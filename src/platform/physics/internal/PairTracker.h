#pragma once
// Which pairs of colliders touch after each step, and what changed since the step before: the
// trigger entries and exits and the contact begins. Internal to the physics sources.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

namespace engine::physics_detail {

// Two colliders touching after a step, ordered by registration.
struct Touch {
  std::uint64_t seqA = 0, seqB = 0;
  EntityId a, b;
  bool triggerA = false, triggerB = false;
  float distance = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b towards a
  glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  bool Trigger() const { return triggerA || triggerB; }
};

struct PhysicsEvent {
  enum class Kind { Enter, Exit, Contact };
  Kind kind = Kind::Enter;
  Touch touch;
};

class PairTracker {
 public:
  // Takes the touches found by a step (any order, a pair more than once) and appends what
  // changed: entries, then exits, then contact begins, each in pair order. `now` comes back
  // empty, holding the step before's storage, so that steps reuse two buffers.
  void Update(std::vector<Touch>& now, std::vector<PhysicsEvent>& changes);
  // Forgets the pairs of a collider that left, appending the exits of its trigger pairs.
  void Forget(std::uint64_t seq, std::vector<PhysicsEvent>& exits);

 private:
  std::vector<Touch> touching_;                 // sorted by pair, one each
  std::vector<PhysicsEvent> exits_, contacts_;  // kept between steps for their storage
  struct Key {
    std::uint64_t seqA, seqB;
    float distance;
    std::uint32_t index;  // in the step's touches
  };
  std::vector<Key> keys_;
  std::vector<Touch> sorted_;
};

}  // namespace engine::physics_detail
