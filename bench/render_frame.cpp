// Frames per second of the window back end for a scene the size of a level: four lanes of track
// pieces, trampolines, hoops on poles, balls in flight, a few trails and particle effects, shadows
// on. Run it under a display (xvfb-run -a gives software GL); the goal is a steady 60.
#include <chrono>

#include <benchmark/benchmark.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Transform.h"
#include "platform/storage/SettingsStore.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

// Fills the scene with a fixed camera and sun, four lanes of pieces, one particle effect and one
// trail per lane, and a single ground plane. Every piece is five objects with a mesh each, so 15
// pieces per lane give 4 * 15 * 5 = 300 meshes, and the ground makes 301. The five piece meshes
// are built once and handed to every renderer, so the load grows in objects drawn and not in
// geometry built.
void Populate(engine::Scene& scene, int piecesPerLane) {
  auto& cam = scene.CreateObject("camera");
  cam.GetTransform().SetPosition({0, 7, -9});
  cam.GetTransform().LookAt({0, 2, 12});
  cam.AddComponent<engine::Camera>();
  auto& sun = scene.CreateObject("sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::DirectionalLight>();

  const auto box = engine::Primitives::Box();
  const auto ring = engine::Primitives::Torus(0.45f, 0.05f, 16, 6);
  const auto pole = engine::Primitives::Cylinder(0.05f, 3.0f, 8);
  const auto ball = engine::Primitives::Sphere(0.12f, 12, 8);
  const auto pad = engine::Primitives::Cylinder(0.8f, 0.2f, 16);
  const Color lanes[] = {
      {0.95f, 0.45f, 0.45f}, {0.45f, 0.7f, 0.95f}, {0.5f, 0.9f, 0.55f}, {0.95f, 0.8f, 0.4f}};
  const auto white = Material::Create(Shader::Lit, Color(0.95f, 0.95f, 0.95f));
  const auto orange = Material::Create(Shader::Lit, Color(1.0f, 0.55f, 0.15f));
  for (int lane = 0; lane < 4; ++lane) {
    // Centres the four lanes on x = 0, three units apart: -4.5, -1.5, 1.5 and 4.5.
    const float x = (static_cast<float>(lane) - 1.5f) * 3.0f;
    // One material for each lane, shared by all its floors; the other pieces use the white and
    // orange ones made above.
    const auto laneMaterial = Material::Create(Shader::Lit, lanes[lane]);
    for (int i = 0; i < piecesPerLane; ++i) {
      // Pieces stand 6 units apart, so the last of 15 is at z = 84 and the last of 30 at z = 174.
      const float z = static_cast<float>(i) * 6.0f;
      auto& floor = scene.CreateObject("floor");
      floor.GetTransform().SetPosition({x, -0.25f, z});
      floor.GetTransform().SetLocalScale({2.6f, 0.5f, 5.5f});
      floor.AddComponent<engine::MeshRenderer>(box, laneMaterial);
      auto& trampoline = scene.CreateObject("trampoline");
      trampoline.GetTransform().SetPosition({x, 0.1f, z});
      trampoline.AddComponent<engine::MeshRenderer>(pad, white);
      auto& post = scene.CreateObject("pole");
      post.GetTransform().SetPosition({x + 0.9f, 1.5f, z + 4.5f});
      post.AddComponent<engine::MeshRenderer>(pole, white);
      auto& hoop = scene.CreateObject("hoop");
      hoop.GetTransform().SetPosition({x + 0.4f, 3.0f, z + 4.5f});
      hoop.AddComponent<engine::MeshRenderer>(ring, orange);
      auto& b = scene.CreateObject("ball");
      // The heights cycle through 1.5, 2.5 and 3.5, so the balls do not hang in one line.
      b.GetTransform().SetPosition({x, 1.5f + static_cast<float>(i % 3), z + 2.0f});
      b.AddComponent<engine::MeshRenderer>(ball, orange);
    }
    auto& effect = scene.CreateObject("effect");
    effect.GetTransform().SetPosition({x, 0.5f, 8});
    auto& ps = effect.AddComponent<engine::ParticleSystem>();
    // At 30 particles a second living 1.5 seconds each, an effect levels off at about 45
    // particles. That takes 90 frames of 1/60 s, so the first frames of a run carry a lighter
    // load.
    ps.SetRateOverTime(30);
    ps.SetStartLifetime(1.5f);
    ps.SetStartSpeed({1.0f, 3.0f});
    auto& trail = scene.CreateObject("trail").AddComponent<engine::TrailRenderer>();
    trail.GetTransform().SetPosition({x, 2, 4});
  }
  auto& ground = scene.CreateObject("ground");
  ground.GetTransform().SetPosition({0, -0.6f, 40});
  ground.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Plane(60, 140), Material::Create(Shader::Lit, Color(0.9f, 0.93f, 0.98f)));
}

void BM_LevelFrame(benchmark::State& state) {
  engine::WindowConfig config;
  // With vsync on, Present would wait for the display and the figures would stop at its refresh
  // rate.
  config.vsync = false;
  auto window = engine::Window::Open(config);
  if (!window) {
    state.SkipWithError("no window (run under a display, e.g. xvfb-run -a)");
    return;
  }
  {
    // The scene lives in its own block inside the window's lifetime, so it is destroyed while the
    // window is still open.
    engine::Scene scene;
    auto& input = scene.AddSystem<engine::Input>();
    auto& renderer = scene.AddSystem<engine::GlRenderer>(scene, window->Metrics());
    // The second argument switches shadows, so the runs {15, 1} and {15, 0} differ only in what
    // shadows cost.
    renderer.SetShadowsEnabled(state.range(1) != 0);
    Populate(scene, static_cast<int>(state.range(0)));
    // Taken after Populate, so building the level does not count towards the frame rate.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      window->Poll(&input);
      // The step is a fixed 1/60 s however long the frame really took. A slow machine therefore
      // simulates the same sequence of frames as a fast one, and their results can be compared.
      scene.Frame(1.0 / 60.0);
      window->Present();
    }
    // Wall-clock frames per second: the GL driver's threads do much of the work.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // For example, 600 iterations in 5 seconds give 120. The guard keeps a zero duration from
    // dividing.
    state.counters["fps"] = seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0;
    state.counters["meshes"] = static_cast<double>(scene.FindAll<engine::MeshRenderer>().size());
    // Draw calls and triangles are those of the last frame alone, not an average over the run.
    // They must be read here, before the block ends and the scene goes.
    state.counters["draws"] = renderer.LastFrameStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.LastFrameStats().triangles);
  }
}
// Pieces per lane (5 meshes each, four lanes), shadows off or on.
BENCHMARK(BM_LevelFrame)
    ->Args({15, 1})
    ->Args({15, 0})
    ->Args({30, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
