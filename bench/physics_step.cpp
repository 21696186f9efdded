// Time per physics step: 200 balls bouncing in a walled pit among 100 static colliders, stepped
// through our layer and then as the same scene in plain Bullet, so that the layer's overhead shows
// as the ratio of the two (printed at the end).
//
// The balls settle as they bounce, so every run restarts the pit every kRestartSteps steps
// (outside the timing) and the time per step is an average over that whole span.

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "plain_bullet_world.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace {

// One random pit is described once and built twice, as an engine scene and as a plain Bullet
// world, so both start from the same solids and throws. The layer runs go through StepLayer, with
// or without a Listener on each ball, while the plain run keeps the same loop and restart rule
// around PlainWorld. RatioReporter collects the time of each run by benchmark name, and main
// divides the layer's times by plain Bullet's once all runs are over.
constexpr int kBalls = 200;
constexpr int kStatics = 100;  // floor and four walls among them
// At 0.02 s a step this is 5 s of simulated time between restarts.
constexpr int kRestartSteps = 250;
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.12f;
constexpr float kBallBounce = 0.8f;
constexpr float kStaticBounce = 0.9f;
constexpr float kFriction = 0.5f;
// A rate per second. PlainBulletWorld::AddBall turns it into the damping 1 - exp(-0.05), about
// 0.049, because Bullet keeps (1 - damping)^dt of the spin in a step, which comes to exp(-0.05 *
// dt).
constexpr float kAngularDrag = 0.05f;

// ---- the pit, described once for both ----

struct Solid {
  enum class Kind { Box, Sphere, Capsule } kind;
  glm::vec3 position;
  glm::vec3 size;  // box: full size; sphere: radius in x; capsule: radius in x, height in y
};

struct Throw {
  glm::vec3 position;
  glm::vec3 velocity;
};

struct Pit {
  std::vector<Solid> solids;
  std::vector<Throw> balls;
};

// The fixed seed gives the same pit in each build and each process, so times from separate runs
// can be compared.
Pit MakePit() {
  Pit pit;
  constexpr float kHalf = 5.0f;
  // The centre lies half the thickness down, which puts the floor's top at y = 0. The walls follow
  // the same idea: centred at 5.25 and 0.5 thick, their inner faces stand at 5, flush with the
  // floor's edge, and they reach from y = 0 to 3.
  pit.solids.push_back({Solid::Kind::Box, {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}});
  pit.solids.push_back({Solid::Kind::Box, {kHalf + 0.25f, 1.5f, 0}, {0.5f, 3, 2 * kHalf}});
  pit.solids.push_back({Solid::Kind::Box, {-kHalf - 0.25f, 1.5f, 0}, {0.5f, 3, 2 * kHalf}});
  pit.solids.push_back({Solid::Kind::Box, {0, 1.5f, kHalf + 0.25f}, {2 * kHalf, 3, 0.5f}});
  pit.solids.push_back({Solid::Kind::Box, {0, 1.5f, -kHalf - 0.25f}, {2 * kHalf, 3, 0.5f}});
  engine::RandomGenerator random(2024);
  // The floor and walls count towards kStatics, so 95 random solids are added. Centres stay within
  // 4.5 and the widest half size is 0.3, so none reaches past 4.8 into a wall.
  while (pit.solids.size() < kStatics) {
    const glm::vec3 at(random.Range(-4.5f, 4.5f), random.Range(0.3f, 2.0f),
                       random.Range(-4.5f, 4.5f));
    switch (random.Range(0, 3)) {
      case 0:
        pit.solids.push_back({Solid::Kind::Box, at, glm::vec3(random.Range(0.2f, 0.6f))});
        break;
      case 1:
        pit.solids.push_back({Solid::Kind::Sphere, at, glm::vec3(random.Range(0.1f, 0.3f))});
        break;
      default:
        pit.solids.push_back({Solid::Kind::Capsule, at, {0.05f, random.Range(0.4f, 1.0f), 0}});
        break;
    }
  }
  for (int i = 0; i < kBalls; ++i) {
    pit.balls.push_back(
        {{random.Range(-4.5f, 4.5f), random.Range(3.0f, 6.0f), random.Range(-4.5f, 4.5f)},
         {random.Range(-6.0f, 6.0f), random.Range(-3.0f, 6.0f), random.Range(-6.0f, 6.0f)}});
  }
  return pit;
}

// Built on the first call, which comes from a world's set-up before its timed loop, and shared
// unchanged from then on.
const Pit& ThePit() {
  static const Pit pit = MakePit();
  return pit;
}

// ---- through our layer ----

// Counts contact begins, as a game's ball would listen for them.
class Listener : public engine::Component {
 public:
  void OnContactBegin(const engine::Contact&) override { ++contacts; }
  int contacts = 0;
};

std::unique_ptr<engine::Scene> BuildScene(bool listen) {
  engine::SceneConfig config;
  config.language = "English";
  auto scene = std::make_unique<engine::Scene>(std::move(config));
  for (const Solid& s : ThePit().solids) {
    auto& o = scene->CreateObject("solid");
    o.GetTransform().SetPosition(s.position);
    engine::Collider* collider = nullptr;
    switch (s.kind) {
      case Solid::Kind::Box: {
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.SetSize(s.size);
        collider = &box;
        break;
      }
      case Solid::Kind::Sphere: {
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.SetRadius(s.size.x);
        collider = &sphere;
        break;
      }
      case Solid::Kind::Capsule: {
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(s.size.x);
        capsule.SetHeight(s.size.y);
        collider = &capsule;
        break;
      }
    }
    // Each case above has set the pointer; a new Kind without its own case would arrive here with
    // null.
    collider->SetBounciness(kStaticBounce);
    collider->SetFriction(kFriction);
  }
  for (const Throw& t : ThePit().balls) {
    auto& o = scene->CreateObject("ball");
    o.GetTransform().SetPosition(t.position);
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetAngularDrag(kAngularDrag);
    auto& sphere = o.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(kBallRadius);
    sphere.SetBounciness(kBallBounce);
    sphere.SetFriction(kFriction);
    body.SetVelocity(t.velocity);
    if (listen) o.AddComponent<Listener>();
  }
  return scene;
}

void StepLayer(benchmark::State& state, bool listen) {
  auto scene = BuildScene(listen);
  // Points at the world of the current scene, so it has to be fetched again whenever the scene is
  // replaced.
  auto* world = &engine::PhysicsWorld::Of(*scene);
  int steps = 0;
  for (auto _ : state) {
    // The check comes before the step, so the first 250 iterations pass and the 251st rebuilds.
    if (steps++ == kRestartSteps) {
      state.PauseTiming();
      // Destroying the old scene first keeps two from existing at once; plain assignment would
      // build the new one before dropping the old.
      scene.reset();
      scene = BuildScene(listen);
      world = &engine::PhysicsWorld::Of(*scene);
      // The step below is already the new pit's first. Starting from 0 would make each later span
      // 251 steps long.
      steps = 1;
      state.ResumeTiming();
    }
    // Steps the physics alone, not a whole Scene::Frame, to match what the plain world does.
    world->PhysicsStep(kStep);
  }
}

void BM_PhysicsStep_Layer(benchmark::State& state) {
  StepLayer(state, false);
}
BENCHMARK(BM_PhysicsStep_Layer)->Unit(benchmark::kMicrosecond);

// Every ball has a component hearing its contacts: the cost of delivering them.
void BM_PhysicsStep_LayerWithListeners(benchmark::State& state) {
  StepLayer(state, true);
}
BENCHMARK(BM_PhysicsStep_LayerWithListeners)->Unit(benchmark::kMicrosecond);

// ---- plain Bullet ----

class PlainWorld {
 public:
  PlainWorld() {
    for (const Solid& s : ThePit().solids) {
      std::unique_ptr<btCollisionShape> shape;
      switch (s.kind) {
        case Solid::Kind::Box:
          // Bullet takes half extents: the 10 x 1 x 10 floor becomes 5, 0.5, 5.
          shape = std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
          break;
        case Solid::Kind::Sphere:
          shape = std::make_unique<btSphereShape>(s.size.x);
          break;
        case Solid::Kind::Capsule:
          // Bullet's capsule height leaves out the caps, while Solid's includes them: height 0.4
          // with radius 0.05 gives 0.3.
          shape = std::make_unique<btCapsuleShape>(s.size.x, s.size.y - 2 * s.size.x);
          break;
      }
      // Mass 0 makes the body static in Bullet.
      world_.AddBody(std::move(shape), 0,
                     btTransform(btQuaternion::getIdentity(),
                                 btVector3(s.position.x, s.position.y, s.position.z)),
                     btVector3(0, 0, 0), kStaticBounce, kFriction);
    }
    for (const Throw& t : ThePit().balls)
      world_.AddBall(kBallRadius, btVector3(t.position.x, t.position.y, t.position.z),
                     btVector3(t.velocity.x, t.velocity.y, t.velocity.z), kBallBounce, kFriction,
                     kAngularDrag);
  }
  void Step() { world_.Step(kStep); }

 private:
  PlainBulletWorld world_;
};

void BM_PhysicsStep_PlainBullet(benchmark::State& state) {
  // Held by pointer because PlainBulletWorld cannot be copied or assigned; a restart has to
  // construct a new one.
  auto world = std::make_unique<PlainWorld>();
  int steps = 0;
  for (auto _ : state) {
    if (steps++ == kRestartSteps) {
      state.PauseTiming();
      world.reset();
      world = std::make_unique<PlainWorld>();
      steps = 1;
      state.ResumeTiming();
    }
    world->Step();
  }
}
BENCHMARK(BM_PhysicsStep_PlainBullet)->Unit(benchmark::kMicrosecond);

// Shows the runs as usual and keeps their times for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // A later run with the same name replaces the earlier time. Times are per iteration in the
    // benchmark's own unit, so the three benchmarks must share one unit for the ratio to hold.
    for (const Run& run : runs)
      times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto plain = reporter.times.find("BM_PhysicsStep_PlainBullet");
  // A command-line filter may have left the plain run out; without its time there is nothing to
  // divide by, and that still counts as success.
  if (plain == reporter.times.end() || plain->second <= 0) return 0;
  // These must equal the registered names exactly. Adding an Arg or UseRealTime to a benchmark
  // appends a suffix to its name, and its ratio would silently vanish.
  for (const char* name : {"BM_PhysicsStep_Layer", "BM_PhysicsStep_LayerWithListeners"}) {
    if (const auto it = reporter.times.find(name); it != reporter.times.end())
      std::printf("%s / plain Bullet: %.2f\n", name, it->second / plain->second);
  }
  return 0;
}
