/*
 * Moves the particles by position-based Verlet: no velocity is stored, it is the difference
 * between position_ and previous_. Step runs Integrate once to carry the particles forward, then
 * Project several times to pull the links back to length and push particles out of colliders, and
 * last looks for broken numbers and for stillness. The particle arrays run in parallel, so one
 * index names the same particle in each of them. A sleeping cloth skips Step altogether until
 * something calls WakeUp.
 */
#include "platform/physics/ClothSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/internal/Finite.h"

namespace engine {
namespace {

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
  const glm::vec3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // A sphere has a == b, so length2 is 0 and the division below would give NaN; a itself is then
  // the centre.
  if (length2 < 1e-12f) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
  return a + ab * t;
}

}  // namespace

ClothSimulation::ClothSimulation(ClothSettings settings) {
  SetSettings(settings);
}

void ClothSimulation::SetSettings(const ClothSettings& settings) {
  settings_ = settings;
  settings_.damping = std::clamp(settings.damping, 0.0f, 1.0f);
  settings_.iterations = std::clamp(settings.iterations, 1, 32);
  settings_.thickness = std::max(settings.thickness, 0.0f);
  settings_.maxSpeed = std::max(settings.maxSpeed, 0.0f);
  settings_.sleepSteps = std::max(settings.sleepSteps, 1);
  // A gravity that is not finite would spread to each free particle on the next step, so the
  // default takes its place.
  if (!Finite(settings_.gravity)) settings_.gravity = glm::vec3(0.0f, -9.81f, 0.0f);
  WakeUp();
}

std::uint32_t ClothSimulation::AddParticle(const glm::vec3& position, bool pinned) {
  const glm::vec3 at = Finite(position) ? position : glm::vec3(0.0f);
  position_.push_back(at);
  // Equal position and previous mean the particle starts without velocity. The five arrays must
  // grow together to keep the shared index valid.
  previous_.push_back(at);
  rest_.push_back(at);
  target_.push_back(at);
  pinned_.push_back(pinned);
  WakeUp();
  return static_cast<std::uint32_t>(position_.size() - 1);
}

void ClothSimulation::AddLink(std::uint32_t a, std::uint32_t b) {
  if (a == b || a >= position_.size() || b >= position_.size()) return;
  // The indices are checked here once; particles are never removed, so Project can use them
  // unchecked.
  links_.push_back({a, b, glm::length(position_[b] - position_[a])});
}

void ClothSimulation::SetPinTarget(std::uint32_t index, const glm::vec3& target) {
  if (index >= position_.size() || !pinned_[index] || !Finite(target)) return;
  // Setting the same target again does not wake the cloth, so a caller may do so each frame and
  // still let it sleep.
  if (target != target_[index]) WakeUp();
  target_[index] = target;
}

void ClothSimulation::ResetTo(const std::vector<glm::vec3>& positions) {
  if (positions.size() != position_.size()) return;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (!Finite(positions[i])) continue;
    // Writing previous_ as well drops the velocity, and writing rest_ makes this the place Recover
    // returns to. A particle whose new position is not finite keeps its old state.
    position_[i] = previous_[i] = rest_[i] = target_[i] = positions[i];
  }
  WakeUp();
}

void ClothSimulation::SetColliders(std::vector<ClothCollider> colliders) {
  std::erase_if(colliders, [](const ClothCollider& c) {
    return !Finite(c.a) || !Finite(c.b) || !std::isfinite(c.radius) || c.radius < 0.0f;
  });
  colliders_ = std::move(colliders);
  // Emptying the list needs no wake-up: Step does not let a cloth with colliders fall asleep, so
  // it is awake already.
  if (!colliders_.empty()) WakeUp();
}

void ClothSimulation::WakeUp() {
  asleep_ = false;
  stillSteps_ = 0;
}

void ClothSimulation::Step(float seconds) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (asleep_ || !(seconds > 0.0f) || position_.empty()) return;
  Integrate(seconds);
  for (int pass = 0; pass < settings_.iterations; ++pass)
    Project();

  float fastest2 = 0.0f;
  bool finite = true;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    finite = finite && Finite(position_[i]);
    if (!pinned_[i]) {
      // Measured after projection, so it holds what the links and colliders did as well as the
      // free motion.
      const glm::vec3 moved = position_[i] - previous_[i];
      fastest2 = std::max(fastest2, glm::dot(moved, moved));
    }
  }
  if (!finite) {
    Recover();
    return;
  }
  // The limit is a distance per step, compared squared to save a root: a sleepSpeed of 0.02 over
  // 0.02 s allows 0.0004.
  const float still = settings_.sleepSpeed * seconds;
  // The still steps must follow one another: one faster step, or any collider in the list, starts
  // the count again.
  stillSteps_ = (colliders_.empty() && fastest2 < still * still) ? stillSteps_ + 1 : 0;
  if (stillSteps_ >= settings_.sleepSteps) asleep_ = true;
}

// Velocities here are distances per step, so the speed limit is multiplied by the time once and
// gravity twice. With 0.02 s, a maxSpeed of 12 gives 0.24 and a gravity of 9.81 gives about
// 0.0039.
void ClothSimulation::Integrate(float seconds) {
  const float keep = 1.0f - settings_.damping;
  const float maxStep = settings_.maxSpeed * seconds;
  const glm::vec3 fall = settings_.gravity * (seconds * seconds);
  for (std::size_t i = 0; i < position_.size(); ++i) {
    if (pinned_[i]) {
      // A pinned particle goes straight to its target; the links then drag its neighbours along in
      // Project.
      previous_[i] = position_[i];
      position_[i] = target_[i];
      continue;
    }
    glm::vec3 velocity = (position_[i] - previous_[i]) * keep;
    const float length = glm::length(velocity);
    // length is above maxStep, which is not negative, so the division cannot be by zero.
    if (length > maxStep) velocity *= maxStep / length;
    previous_[i] = position_[i];
    position_[i] += velocity + fall;
  }
}

// Links are solved one after another on the live positions, so each sees the corrections before it
// and disturbs some of them again. More passes bring the lengths closer to rest.
void ClothSimulation::Project() {
  for (const Link& link : links_) {
    const float wa = pinned_[link.a] ? 0.0f : 1.0f;
    const float wb = pinned_[link.b] ? 0.0f : 1.0f;
    const float w = wa + wb;
    // With both ends pinned nothing may move, and w would be a zero divisor.
    if (w == 0.0f) continue;
    const glm::vec3 delta = position_[link.b] - position_[link.a];
    const float length = glm::length(delta);
    if (length < 1e-6f) continue;
    // Shares the error between the free ends. With rest 1 and length 1.2, two free ends move 0.1
    // each towards one another; if one is pinned, w is 1 and the other moves the full 0.2.
    const glm::vec3 correction = delta * ((length - link.rest) / (length * w));
    position_[link.a] += correction * wa;
    position_[link.b] -= correction * wb;
  }
  // Colliders come after the links, so a pass ends with the push outwards and not with a link
  // pulling a particle back in.
  if (colliders_.empty()) return;
  for (std::uint32_t i = 0; i < position_.size(); ++i) {
    if (!pinned_[i]) Collide(i);
  }
}

// Moves the particle but not previous_, so the push also counts as velocity in the next step. Each
// collider tests the position the one before it left.
void ClothSimulation::Collide(std::uint32_t i) {
  glm::vec3& p = position_[i];
  for (const ClothCollider& collider : colliders_) {
    const glm::vec3 centre = ClosestOnSegment(collider.a, collider.b, p);
    const float reach = collider.radius + settings_.thickness;
    const glm::vec3 away = p - centre;
    const float distance = glm::length(away);
    // With radius 0.12 and thickness 0.03 the reach is 0.15: a particle 0.10 from the centre is
    // set out to 0.15, one at 0.15 or beyond is left alone.
    if (distance >= reach) continue;
    // A particle at the very centre is pushed down, the way a ball drops through a net.
    const glm::vec3 out = distance > 1e-6f ? away / distance : glm::vec3(0.0f, -1.0f, 0.0f);
    p = centre + out * reach;
  }
}

void ClothSimulation::Recover() {
  if (!recovered_)
    LogWarning("cloth: a particle left the finite numbers; the cloth goes back to rest");
  recovered_ = true;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    // Both sources are finite because the methods that write them refuse other values; setting the
    // two arrays alike also clears the velocity.
    position_[i] = previous_[i] = pinned_[i] ? target_[i] : rest_[i];
  }
  WakeUp();
}

// seconds must be the length of the last step, since the velocity is worked out from that step's
// displacement.
float ClothSimulation::KineticEnergy(float seconds) const {
  if (!(seconds > 0.0f)) return 0.0f;
  float sum = 0.0f;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    if (pinned_[i]) continue;
    const glm::vec3 velocity = (position_[i] - previous_[i]) / seconds;
    sum += glm::dot(velocity, velocity);
  }
  return 0.5f * sum;
}

float ClothSimulation::PotentialEnergy() const {
  const float g = glm::length(settings_.gravity);
  float sum = 0.0f;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    // Height is read along y whichever way gravity points; particles below y = 0 count as
    // negative.
    if (!pinned_[i]) sum += g * position_[i].y;
  }
  return sum;
}

}  // namespace engine
