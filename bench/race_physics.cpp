// The physics of a race as the game has it (four lanes of six lane parts, each with a trampoline,
// a backboard, a rim of capsules and two goal volumes stacked in it, and 44 balls thrown at the
// hoops with continuous collision), stepped through our layer and as the same scene in plain
// Bullet, in alternating rounds, so that the layer's cost shows as the ratio of the two.
//
// Each round rebuilds its scene, throws every ball (outside the measurement), then steps it
// kRoundSteps times. Wall time on a shared machine swings, so each round also counts the
// instructions it ran where the kernel offers the counter (perf_event_open); where it does not,
// bench/race_physics.sh counts them under callgrind (--only layer|plain runs one kind alone).
//
//   bench_race_physics [--rounds N] [--only layer|plain]

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/quaternion.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include "plain_bullet_world.h"

namespace {

constexpr int kLanes = 4;
constexpr int kPartsPerLane = 6;
constexpr int kBalls = 44;
constexpr int kRimPieces = 12;
constexpr int kRoundSteps = 120;  // the balls' flight and their first bounces
constexpr float kStep = 1.0f / 50.0f;
constexpr float kLaneWidth = 4.0f;
constexpr float kPartLength = 10.0f;
constexpr float kBallRadius = 0.12f;
constexpr float kRimRadius = 0.24f;
constexpr float kRimThickness = 0.02f;
constexpr float kRimHeight = 3.05f;
constexpr float kAngularDrag = 0.05f;

// ---- the course, described once for both ----

struct Solid {
  enum class Kind { Box, Capsule } kind;
  glm::vec3 position;
  glm::quat rotation{1, 0, 0, 0};
  glm::vec3 size;  // box: full size; capsule: radius in x, height (caps included) in y
  float bounce = 0.6f;
  bool trigger = false;
};

struct Throw {
  glm::vec3 position;
  glm::vec3 velocity;
};

struct Course {
  std::vector<Solid> solids;
  std::vector<Throw> balls;
};

Course MakeCourse() {
  Course course;
  engine::RandomGenerator random(7);
  std::vector<glm::vec3> rims;
  for (int lane = 0; lane < kLanes; ++lane) {
    for (int part = 0; part < kPartsPerLane; ++part) {
      const glm::vec3 at(kLaneWidth * static_cast<float>(lane), 0,
                         kPartLength * static_cast<float>(part));
      // Trampoline, the backboard behind the hoop, the rim, two goal volumes inside it.
      course.solids.push_back(
          {Solid::Kind::Box, at + glm::vec3(0, -0.1f, 0), {}, {2, 0.2f, 2}, 0.9f});
      const glm::vec3 rim = at + glm::vec3(0, kRimHeight, 6.0f);
      rims.push_back(rim);
      course.solids.push_back({Solid::Kind::Box,
                               rim + glm::vec3(0, 0.45f, kRimRadius + 0.1f),
                               {},
                               {1.8f, 1.2f, 0.05f}});
      for (int i = 0; i < kRimPieces; ++i) {
        const float a = 2.0f * glm::pi<float>() * (static_cast<float>(i) + 0.5f) / kRimPieces;
        const glm::vec3 tangent(-std::sin(a), 0, std::cos(a));
        const float piece = 2.0f * kRimRadius * std::sin(glm::pi<float>() / kRimPieces);
        course.solids.push_back({Solid::Kind::Capsule,
                                 rim + kRimRadius * glm::vec3(std::cos(a), 0, std::sin(a)),
                                 glm::rotation(glm::vec3(0, 1, 0), tangent),
                                 {kRimThickness, piece + 2 * kRimThickness, 0}});
      }
      const glm::vec3 volume(1.4f * kRimRadius, 0.1f, 1.4f * kRimRadius);
      course.solids.push_back({Solid::Kind::Box, rim, {}, volume, 0, true});
      course.solids.push_back(
          {Solid::Kind::Box, rim - glm::vec3(0, 0.25f, 0), {}, volume, 0, true});
    }
  }
  // Throws at random hoops from a little before them, most near the ring, some wide.
  for (int i = 0; i < kBalls; ++i) {
    const glm::vec3 target =
        rims[static_cast<std::size_t>(random.Range(0, static_cast<int>(rims.size())))] +
        glm::vec3(random.Range(-0.3f, 0.3f), 0, random.Range(-0.3f, 0.3f));
    const glm::vec3 from = target + glm::vec3(random.Range(-0.5f, 0.5f), random.Range(-1.5f, -0.5f),
                                              -random.Range(3.0f, 5.0f));
    const float flight = random.Range(0.7f, 1.0f);
    const glm::vec3 gravity(0, -9.81f, 0);
    course.balls.push_back({from, (target - from) / flight - 0.5f * gravity * flight});
  }
  return course;
}

const Course& TheCourse() {
  static const Course course = MakeCourse();
  return course;
}

// ---- instructions, where the kernel counts them ----

class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr attr;
    std::memset(&attr, 0, sizeof(attr));
    attr.size = sizeof(attr);
    attr.type = PERF_TYPE_HARDWARE;
    attr.config = PERF_COUNT_HW_INSTRUCTIONS;
    attr.disabled = 1;
    attr.exclude_kernel = 1;
    attr.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;
  bool Available() const { return fd_ >= 0; }
  void Start() {
    if (fd_ < 0) return;
    ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
    ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
  }
  std::uint64_t Stop() {
    if (fd_ < 0) return 0;
    ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
    std::uint64_t count = 0;
    if (read(fd_, &count, sizeof(count)) != static_cast<ssize_t>(sizeof(count))) return 0;
    return count;
  }

 private:
  int fd_ = -1;
};

// ---- through our layer ----

// Hears the goal volumes' triggers, as the game's hoops do.
class GoalProbe : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++entered; }
  int entered = 0;
};

class LayerRace {
 public:
  LayerRace() {
    engine::SceneConfig config;
    config.language = "English";
    config.presentation = false;
    scene_ = std::make_unique<engine::Scene>(std::move(config));
    // As the game has it: the course under a level object, each lane part under its lane.
    auto& level = scene_->CreateObject("level");
    for (const Solid& s : TheCourse().solids) {
      auto& o = scene_->CreateObject("solid", &level);
      o.GetTransform().SetPositionAndRotation(s.position, s.rotation);
      engine::Collider* collider = nullptr;
      if (s.kind == Solid::Kind::Box) {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(s.size);
        collider = &box;
      } else {
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(s.size.x);
        capsule.SetHeight(s.size.y);
        collider = &capsule;
      }
      collider->SetIsTrigger(s.trigger);
      collider->SetBounciness(s.bounce);
      collider->SetFriction(0.5f);
      if (s.trigger) o.AddComponent<GoalProbe>();
    }
    for (const Throw& t : TheCourse().balls) {
      auto& o = scene_->CreateObject("ball", &level);
      o.GetTransform().SetPosition(t.position);
      auto& body = o.AddComponent<engine::Rigidbody>();
      body.SetAngularDrag(kAngularDrag);
      body.SetContinuousCollision(true);
      auto& sphere = o.AddComponent<engine::SphereCollider>();
      sphere.SetRadius(kBallRadius);
      sphere.SetBounciness(0.8f);
      sphere.SetFriction(0.5f);
      body.SetVelocity(t.velocity);
    }
    world_ = &engine::PhysicsWorld::Of(*scene_);
  }
  void Step() { world_->PhysicsStep(kStep); }

 private:
  std::unique_ptr<engine::Scene> scene_;
  engine::PhysicsWorld* world_ = nullptr;
};

// ---- plain Bullet ----

btVector3 Bt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

class PlainRace {
 public:
  PlainRace() {
    for (const Solid& s : TheCourse().solids) {
      std::unique_ptr<btCollisionShape> shape;
      if (s.kind == Solid::Kind::Box) {
        shape = std::make_unique<btBoxShape>(Bt(s.size) * 0.5f);
      } else {
        shape = std::make_unique<btCapsuleShape>(s.size.x, s.size.y - 2 * s.size.x);
      }
      btTransform pose(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w),
                       Bt(s.position));
      if (s.trigger)
        world_.AddTrigger(std::move(shape), pose);
      else
        world_.AddBody(std::move(shape), 0, pose, btVector3(0, 0, 0), s.bounce, 0.5f);
    }
    for (const Throw& t : TheCourse().balls)
      world_.AddBall(kBallRadius, Bt(t.position), Bt(t.velocity), 0.8f, 0.5f, kAngularDrag);
  }
  void Step() { world_.Step(kStep); }

 private:
  PlainBulletWorld world_;
};

// ---- the rounds ----

struct Round {
  double seconds = 0;
  std::uint64_t instructions = 0;
};

// Kept out of line: bench/race_physics.sh has callgrind count inside it only.
template <class Race>
[[gnu::noinline]] void StepRound(Race& race) {
  for (int i = 0; i < kRoundSteps; ++i)
    race.Step();
}

template <class Race>
Round RunRound(InstructionCounter& counter) {
  Race race;
  const auto start = std::chrono::steady_clock::now();
  counter.Start();
  StepRound(race);
  Round round;
  round.instructions = counter.Stop();
  round.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return round;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--rounds") {
      rounds = std::max(1, std::atoi(argv[i + 1]));
    } else if (flag == "--only") {
      only = argv[i + 1];
    }
  }
  InstructionCounter counter;
  std::vector<double> layerTimes, plainTimes, layerCounts, plainCounts;
  // Alternating, so that a change of the machine's load falls on both alike.
  for (int r = 0; r < rounds; ++r) {
    if (only != "plain") {
      const Round round = RunRound<LayerRace>(counter);
      layerTimes.push_back(round.seconds);
      layerCounts.push_back(static_cast<double>(round.instructions));
    }
    if (only != "layer") {
      const Round round = RunRound<PlainRace>(counter);
      plainTimes.push_back(round.seconds);
      plainCounts.push_back(static_cast<double>(round.instructions));
    }
  }
  const double steps = kRoundSteps;
  std::printf("race of %d lanes x %d parts, %d balls, %d rounds of %d steps\n", kLanes,
              kPartsPerLane, kBalls, rounds, kRoundSteps);
  if (!layerTimes.empty())
    std::printf("our layer:    %8.1f us per step (median)\n", Median(layerTimes) / steps * 1e6);
  if (!plainTimes.empty())
    std::printf("plain Bullet: %8.1f us per step (median)\n", Median(plainTimes) / steps * 1e6);
  if (!layerTimes.empty() && !plainTimes.empty())
    std::printf("layer / plain Bullet, wall time: %.3f\n", Median(layerTimes) / Median(plainTimes));
  if (!counter.Available()) {
    std::printf("instructions: no counter here (bench/race_physics.sh counts them)\n");
    return 0;
  }
  if (!layerCounts.empty())
    std::printf("our layer:    %10.0f instructions per step (median)\n",
                Median(layerCounts) / steps);
  if (!plainCounts.empty())
    std::printf("plain Bullet: %10.0f instructions per step (median)\n",
                Median(plainCounts) / steps);
  if (!layerCounts.empty() && !plainCounts.empty())
    std::printf("layer / plain Bullet, instructions: %.3f\n",
                Median(layerCounts) / Median(plainCounts));
  return 0;
}
