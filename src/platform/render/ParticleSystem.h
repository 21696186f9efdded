#pragma once
// Emits, moves and draws small round particles. Simulated every frame (OnUpdate, game time) in
// every back end, so headless runs and tests see the same particles a window shows.
//
// A particle leaves the emitter's shape moving outwards (along the object's +y for the cone),
// falls with gravity times GravityModifier and dies at the end of its lifetime. Its colour is
// the start colour times the colour over lifetime (at age / lifetime) times the colour by speed
// (at where its speed falls in the speed range), each while enabled.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Drawable.h"
#include "platform/render/Gradient.h"

namespace engine {

class ParticleSystem : public Drawable {
 public:
  enum class SimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
  };
  enum class ShapeType { Point, Sphere, Hemisphere, Cone };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // A value drawn uniformly between min and max (equal for a constant).
  struct Range {
    float min = 0;
    float max = 0;
    Range() = default;
    Range(float constant) : min(constant), max(constant) {}  // NOLINT: reads as a constant
    Range(float low, float high) : min(low), max(high) {}
  };
  // Count particles at time (seconds into the duration), repeated cycles times every interval.
  struct Burst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
  };
  struct Particle {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color startColor;
  };

  ParticleSystem() : Drawable(Shader::Particle) {}

  // Main settings.
  float Duration() const { return duration_; }
  void SetDuration(float seconds);
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  Range StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(Range seconds) { startLifetime_ = seconds; }
  Range StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(Range speed) { startSpeed_ = speed; }
  Range StartSize() const { return startSize_; }
  void SetStartSize(Range size) { startSize_ = size; }
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  float GravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
  SimulationSpace Space() const { return space_; }
  void SetSpace(SimulationSpace space);
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count > 0 ? count : 0; }

  // Emission.
  float RateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond > 0 ? perSecond : 0; }
  const std::vector<Burst>& Bursts() const { return bursts_; }
  void SetBursts(std::vector<Burst> bursts) { bursts_ = std::move(bursts); }

  // Shape (in the object's space).
  ShapeType Shape() const { return shape_; }
  float ShapeRadius() const { return shapeRadius_; }
  // Half-angle of the cone, in degrees.
  float ShapeAngle() const { return shapeAngle_; }
  void SetShape(ShapeType shape, float radius = 0.5f, float angleDegrees = 25.0f);

  // Colour and size over the particle's life.
  bool ColorOverLifetimeEnabled() const { return colorOverLifetimeEnabled_; }
  const Gradient& ColorOverLifetime() const { return colorOverLifetime_; }
  void SetColorOverLifetime(Gradient gradient, bool enabled = true);
  void SetColorOverLifetimeEnabled(bool enabled) { colorOverLifetimeEnabled_ = enabled; }
  bool ColorBySpeedEnabled() const { return colorBySpeedEnabled_; }
  const Gradient& ColorBySpeed() const { return colorBySpeed_; }
  Range ColorBySpeedRange() const { return colorBySpeedRange_; }
  void SetColorBySpeed(Gradient gradient, Range speedRange, bool enabled = true);
  void SetColorBySpeedEnabled(bool enabled) { colorBySpeedEnabled_ = enabled; }
  // Size at the end of life as a share of the start size (linear in between).
  float EndSizeScale() const { return endSizeScale_; }
  void SetEndSizeScale(float scale) { endSizeScale_ = scale > 0 ? scale : 0; }

  // Playback.
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear() { particles_.clear(); }
  // Emits count particles at once, playing or not.
  void Emit(int count);
  // Advances by seconds of game time; the component calls it every frame.
  void Simulate(float seconds);
  // From Play until Stop, or until a non-looping system has emitted all and its particles died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  // Seconds into the current cycle of the duration.
  float PlaybackTime() const { return time_; }
  // A run of the same seed emits the same particles.
  void SetRandomSeed(std::uint64_t seed);

  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  Color ParticleColor(const Particle& p) const;
  float ParticleSize(const Particle& p) const;
  // Where a particle is in world space.
  glm::vec3 ParticleWorldPosition(const Particle& p) const;

  Bounds WorldBounds() const override;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void EmitBurstsBetween(float from, float to);
  void EmitOne();
  float Random01();
  float Draw(Range r);

  float duration_ = 5.0f;
  bool looping_ = true;
  bool playOnAwake_ = true;
  Range startLifetime_{5.0f};
  Range startSpeed_{5.0f};
  Range startSize_{0.2f};
  Color startColor_ = Color::White();
  float gravityModifier_ = 0;
  SimulationSpace space_ = SimulationSpace::Local;
  int maxParticles_ = 1000;
  float rateOverTime_ = 10.0f;
  std::vector<Burst> bursts_;
  ShapeType shape_ = ShapeType::Cone;
  float shapeRadius_ = 0.5f;
  float shapeAngle_ = 25.0f;
  Gradient colorOverLifetime_;
  bool colorOverLifetimeEnabled_ = false;
  Gradient colorBySpeed_;
  Range colorBySpeedRange_{0.0f, 1.0f};
  bool colorBySpeedEnabled_ = false;
  float endSizeScale_ = 1.0f;

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float rateCarry_ = 0;
  std::uint64_t rng_ = 0;
  bool seeded_ = false;
};

}  // namespace engine
