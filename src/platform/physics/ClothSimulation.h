#pragma once
// A small mass-spring cloth: particles joined by links of fixed rest length, some pinned to
// targets that a caller moves. Each step is Verlet integration with damping, then a few passes of
// projecting the links back to their lengths and the particles out of the colliding spheres and
// capsules. Nothing here adds energy but the pinned targets' motion and the colliders' pushes, and
// a particle's speed is capped, so the cloth cannot blow up; should a position ever stop being
// finite it goes back to its rest place.
//
// A cloth that has hung still for a while with nothing touching it falls asleep and costs nothing
// per step; moving a pinned target or touching it wakes it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A sphere (a == b) or a capsule round the segment a-b.
struct ClothCollider {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
};

struct ClothSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float damping = 0.06f;    // share of the velocity lost each step, 0..1
  int iterations = 4;       // projection passes per step
  float thickness = 0.03f;  // added to every collider's radius
  float maxSpeed = 12.0f;   // metres a second a particle may move
  float sleepSpeed = 0.02f;
  int sleepSteps = 25;  // steps below sleepSpeed before it sleeps
};

class ClothSimulation {
 public:
  struct Link {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    float rest = 0.0f;
  };

  explicit ClothSimulation(ClothSettings settings = {});

  const ClothSettings& Settings() const { return settings_; }
  void SetSettings(const ClothSettings& settings);

  // A pinned particle stays at its target; its rest place is where it is added.
  std::uint32_t AddParticle(const glm::vec3& position, bool pinned);
  // Rest length: the particles' distance now. Ignored for an index out of range or a == b.
  void AddLink(std::uint32_t a, std::uint32_t b);
  std::size_t ParticleCount() const { return position_.size(); }
  const std::vector<Link>& Links() const { return links_; }
  const std::vector<glm::vec3>& Positions() const { return position_; }
  bool IsPinned(std::uint32_t index) const { return pinned_.at(index); }

  // Where a pinned particle is held from the next step on; ignored for a free one.
  void SetPinTarget(std::uint32_t index, const glm::vec3& target);
  // Every particle at its place in `positions` (one per particle), at rest, pinned ones held
  // there: as if the cloth had always hung so. Ignored unless there is one per particle.
  void ResetTo(const std::vector<glm::vec3>& positions);
  // Colliders that are not finite, or of a negative radius, are left out.
  void SetColliders(std::vector<ClothCollider> colliders);
  const std::vector<ClothCollider>& Colliders() const { return colliders_; }

  void Step(float seconds);

  bool Asleep() const { return asleep_; }
  void WakeUp();
  // Half the sum of the squared speeds of the free particles (unit masses) over the last step,
  // and their height energy above y = 0 against the gravity's magnitude.
  float KineticEnergy(float seconds) const;
  float PotentialEnergy() const;

 private:
  void Integrate(float seconds);
  void Project();
  void Collide(std::uint32_t i);
  void Recover();

  ClothSettings settings_;
  std::vector<glm::vec3> position_;
  std::vector<glm::vec3> previous_;
  std::vector<glm::vec3> rest_;
  std::vector<glm::vec3> target_;
  std::vector<bool> pinned_;
  std::vector<Link> links_;
  std::vector<ClothCollider> colliders_;
  bool asleep_ = false;
  bool recovered_ = false;  // said once
  int stillSteps_ = 0;
};

}  // namespace engine
