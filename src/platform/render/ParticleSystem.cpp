/*
 * Runs a particle effect on the CPU. Each frame OnUpdate passes the frame time to Simulate, which
 * ages and moves the living particles, removes the expired ones and then emits new ones from
 * bursts and the steady rate. Both sources go through Emit and EmitOne, which enforce the particle
 * limit. Randomness comes from one private sequence, so the order of the draws is part of what a
 * seed reproduces. Positions and velocities are kept in the space named by space_, and the queries
 * convert from it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {
namespace {

constexpr glm::vec3 kGravity(0.0f, -9.81f, 0.0f);

}  // namespace

// The floor keeps the loop in Simulate advancing: a cycle of zero length would never use up the
// frame's time.
void ParticleSystem::SetDuration(float seconds) {
  duration_ = std::isfinite(seconds) ? std::max(seconds, 0.05f) : 5.0f;
}

void ParticleSystem::SetSpace(SimulationSpace space) {
  if (space == space_) return;
  // Keep the living particles where they are on screen.
  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  // Must be chosen while space_ still names the old space.
  const glm::mat4 m = space == SimulationSpace::World ? toWorld : glm::inverse(toWorld);
  for (auto& p : particles_) {
    p.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
    // With w = 0 the object's translation leaves velocities alone; positions use w = 1 and do
    // move.
    p.velocity = glm::vec3(m * glm::vec4(p.velocity, 0.0f));
  }
  space_ = space;
}

void ParticleSystem::SetShape(ShapeType shape, float radius, float angleDegrees) {
  shape_ = shape;
  // Tested for finiteness first, because std::max and std::clamp would let NaN through.
  shapeRadius_ = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
  shapeAngle_ = std::isfinite(angleDegrees) ? std::clamp(angleDegrees, 0.0f, 90.0f) : 0.0f;
}

void ParticleSystem::SetColorOverLifetime(Gradient gradient, bool enabled) {
  colorOverLifetime_ = std::move(gradient);
  colorOverLifetimeEnabled_ = enabled;
}

void ParticleSystem::SetColorBySpeed(Gradient gradient, Range speedRange, bool enabled) {
  colorBySpeed_ = std::move(gradient);
  colorBySpeedRange_ = speedRange;
  colorBySpeedEnabled_ = enabled;
}

void ParticleSystem::SetRandomSeed(std::uint64_t seed) {
  // The added constant gives seed 0 a non-zero state; an xorshift state of zero would stay zero
  // for good.
  rng_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull;
  seeded_ = true;
}

float ParticleSystem::Random01() {
  // xorshift64*: its own sequence, so effects never shift the game's shared random draws.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  const std::uint64_t out = rng_ * 0x2545F4914F6CDD1Dull;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(out >> 40) / static_cast<float>(1ull << 24);
}

// A constant range still uses up one random number, so the later draws keep their place in the
// sequence.
float ParticleSystem::Draw(Range r) {
  return r.min + (r.max - r.min) * Random01();
}

void ParticleSystem::OnCreate() {
  // A seed set earlier wins; otherwise the object's id provides one.
  if (!seeded_) SetRandomSeed(Id().index);
}

void ParticleSystem::OnStart() {
  if (playOnAwake_ && !playing_) Play();
}

void ParticleSystem::OnUpdate() {
  Simulate(GetScene().GetClock().FrameDeltaTime());
}

// Does nothing while emitting, so repeated calls don't restart the cycle. A system that has
// stopped emitting starts again from time 0 and keeps its living particles.
void ParticleSystem::Play() {
  if (!seeded_) SetRandomSeed(Id().index);
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
}

// Particles left alive keep ageing, since Simulate moves and removes them whether or not the
// system is playing.
void ParticleSystem::Stop(StopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i)
    EmitOne();
}

void ParticleSystem::EmitOne() {
  // Particles over the limit are dropped, not queued, and use up no random numbers.
  if (static_cast<int>(particles_.size()) >= maxParticles_) return;
  // A direction in the object's space, and where on the shape the particle starts.
  glm::vec3 dir(0, 1, 0);
  glm::vec3 pos(0.0f);
  const float u = Random01(), v = Random01();
  const float phi = 2.0f * std::numbers::pi_v<float> * u;
  switch (shape_) {
    case ShapeType::Point: {
      // A uniform height z with a uniform angle phi spreads directions evenly over the sphere.
      const float z = 2.0f * v - 1.0f, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {s * std::cos(phi), z, s * std::sin(phi)};
      break;
    }
    case ShapeType::Sphere:
    case ShapeType::Hemisphere: {
      float z = 2.0f * v - 1.0f;
      if (shape_ == ShapeType::Hemisphere) z = std::abs(z);
      const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {s * std::cos(phi), z, s * std::sin(phi)};
      // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a draw
      // of 0.125 lands at half the radius.
      pos = dir * shapeRadius_ * std::cbrt(Random01());
      break;
    }
    case ShapeType::Cone: {
      // The square root does the same for a disc's area: v = 0.25 gives half the radius.
      const float ring = std::sqrt(v);
      const glm::vec2 onDisc(std::cos(phi) * ring, std::sin(phi) * ring);
      pos = glm::vec3(onDisc.x, 0, onDisc.y) * shapeRadius_;
      // The tilt grows from straight up at the centre to the full angle at the rim. At 25 degrees,
      // halfway out, it is about 13 degrees.
      const float spread = std::tan(glm::radians(shapeAngle_));
      dir = glm::normalize(glm::vec3(onDisc.x * spread, 1.0f, onDisc.y * spread));
      break;
    }
  }
  Particle p;
  // Kept above zero because colour and size divide by the lifetime.
  p.lifetime = std::max(Draw(startLifetime_), 0.001f);
  p.size = std::max(Draw(startSize_), 0.0f);
  p.startColor = startColor_;
  p.velocity = dir * Draw(startSpeed_);
  p.position = pos;
  if (space_ == SimulationSpace::World) {
    const glm::mat4 m = GetTransform().LocalToWorld();
    p.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
    p.velocity = GetTransform().TransformDirection(p.velocity);
  }
  particles_.push_back(p);
}

void ParticleSystem::EmitBurstsBetween(float from, float to) {
  for (const Burst& b : bursts_) {
    for (int c = 0; c < std::max(b.cycles, 1); ++c) {
      const float at = b.time + static_cast<float>(c) * std::max(b.interval, 0.0001f);
      // The interval is half-open, so a burst on the border of two steps fires once. Time 1 with 3
      // cycles every 0.5 fires at 1, 1.5 and 2.
      if (at >= from && at < to) Emit(b.count);
    }
  }
}

void ParticleSystem::Simulate(float seconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(seconds > 0)) return;
  // Age and move what is alive first, so that new particles start at age 0. Unseen particles
  // only age: when a system ends is what the game may wait for.
  if (GetScene().Presentation()) {
    glm::vec3 gravity = kGravity * gravityModifier_;
    if (space_ == SimulationSpace::Local)
      gravity = GetTransform().InverseTransformDirection(gravity);
    for (auto& p : particles_) {
      p.age += seconds;
      p.velocity += gravity * seconds;
      p.position += p.velocity * seconds;
    }
  } else {
    for (auto& p : particles_)
      p.age += seconds;
  }
  // Removing before emitting frees room under the particle limit in the same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && emitting_) {
    float remaining = seconds;
    while (remaining > 0 && emitting_) {
      // Steps end at the cycle's end: with duration 5, time 4.9 and 0.3 seconds to go, 0.1
      // finishes this cycle and 0.2 opens the next.
      const float step = std::min(remaining, duration_ - time_);
      EmitBurstsBetween(time_, time_ + step);
      rateCarry_ += rateOverTime_ * step;
      const int count = static_cast<int>(rateCarry_);
      // The fraction is carried over: 10 per second at 60 frames per second adds about 0.17 a
      // frame, so one particle appears roughly every sixth frame.
      rateCarry_ -= static_cast<float>(count);
      Emit(count);
      time_ += step;
      remaining -= step;
      // The tolerance absorbs rounding in the summed time, which could otherwise stop just short
      // of the end.
      if (time_ >= duration_ - 1e-6f) {
        if (looping_) {
          time_ = 0;
        } else {
          time_ = duration_;
          emitting_ = false;
        }
      }
    }
  }
  // A non-looping system counts as playing until its last particle has died.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
  Color c = p.startColor;
  if (colorOverLifetimeEnabled_) c = c * colorOverLifetime_.Evaluate(p.age / p.lifetime);
  if (colorBySpeedEnabled_) {
    const float span = colorBySpeedRange_.max - colorBySpeedRange_.min;
    const float speed = glm::length(p.velocity);
    // Over a range of 2 to 6, speed 3 gives 0.25. An empty range uses the gradient's start.
    const float t = span > 0 ? (speed - colorBySpeedRange_.min) / span : 0.0f;
    c = c * colorBySpeed_.Evaluate(t);
  }
  return c;
}

float ParticleSystem::ParticleSize(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Size 0.2 with an end scale of 0.5 is 0.15 at half life.
  return p.size * (1.0f + (endSizeScale_ - 1.0f) * t);
}

glm::vec3 ParticleSystem::ParticleWorldPosition(const Particle& p) const {
  if (space_ == SimulationSpace::World) return p.position;
  return GetTransform().TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles_.empty()) return Bounds::Empty();
  Bounds b = Bounds::Empty();
  float biggest = 0;
  for (const auto& p : particles_) {
    b.Encapsulate(ParticleWorldPosition(p));
    biggest = std::max(biggest, p.size);
  }
  // Size runs linearly between its start and end values, so the larger of the two covers the whole
  // life.
  b.Expand(biggest * std::max(1.0f, endSizeScale_));
  return b;
}

}  // namespace engine
