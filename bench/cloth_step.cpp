// What the hoops' nets cost. BM_NetStep: one net with a ball moving through it, so it never sleeps,
// per physics step. BM_LevelFrame: the first shipped level, played headless by the simulated
// player for a minute of game time (Control cohort, seed 1), per frame, with the nets (arg 1) and
// with every net's cloth switched off (arg 0); the ratio of the two is what the nets take of the
// headless speed.

#include <chrono>
#include <cmath>
#include <filesystem>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "app/SimulatedPlayer.h"
#include "content/HoopNet.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace {

void BM_NetStep(benchmark::State& state) {
  engine::Scene scene;
  engine::SceneObject& hoop = scene.CreateObject("Hoop");
  hoop.GetTransform().SetPosition({0.0f, 7.8f, 6.0f});
  content::HoopNet::Read(nlohmann::json::object(), 0.5f).AddTo(hoop);
  engine::SceneObject& ball = scene.CreateObject("Ball");
  ball.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  auto& sphere = ball.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(0.12f);
  engine::Cloth& net = *scene.FindFirst<engine::Cloth>();
  net.SetSphereColliders({{&sphere, nullptr}});
  scene.Frame(0.02);
  int step = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(step++) * 0.02f;
    ball.GetTransform().SetPosition({0.1f * std::sin(t * 3.0f), 7.6f + 0.3f * std::sin(t), 6.0f});
    net.OnFixedStep();
    net.OnLateUpdate();
  }
  state.counters["asleep"] = net.Simulation().Asleep() ? 1 : 0;
}
BENCHMARK(BM_NetStep)->Unit(benchmark::kMicrosecond);

// Every frame, every net on or off: both runs pay for the search, only one for the nets.
class NetSwitch : public engine::Component {
 public:
  bool on = true;
  void OnUpdate() override {
    for (engine::Cloth* cloth : GetScene().FindAll<engine::Cloth>(true))
      cloth->SetEnabled(on);
  }
};

void BM_LevelFrame(benchmark::State& state) {
  const bool nets = state.range(0) != 0;
  const auto data = std::filesystem::temp_directory_path() / "springshot-bench-cloth";
  double cpuSeconds = 0;
  std::uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::SetLogFile(data / "springshot.log");
    engine::SetLogToStderr(false);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    {
      engine::SceneConfig config;
      config.settings = engine::SettingsStore::Open(data / "settings.db");
      config.seed = 1;
      engine::Scene scene(std::move(config));
      scene.AddSystem<engine::Input>();
      scene.AddSystem<engine::NullRenderer>(scene);
      BuildGameScene(
          scene, {.dataDir = data, .cohort = "Control", .headless = true, .development = false});
      scene.CreateObject("Simulated Player").AddComponent<SimulatedPlayer>().Configure({});
      scene.CreateObject("Net Switch").AddComponent<NetSwitch>().on = nets;
      const HeadlessResult result = HeadlessRunner({std::nullopt, 60.0}).Run(scene);
      frames += result.frames;
    }
    cpuSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine::SetLogFile({});
    engine::SetLogToStderr(true);
    std::filesystem::remove_all(data);
    state.ResumeTiming();
  }
  state.counters["wall_us_per_frame"] =
      frames > 0 ? cpuSeconds * 1e6 / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_LevelFrame)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
