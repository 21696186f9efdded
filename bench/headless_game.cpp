// The whole game headless, as `springshot --headless --levels 10` plays it: the game scene with the
// simulated player, ten levels on the virtual clock. Reports how many game seconds pass per wall
// second and the CPU time of a mean frame; the second argument 1 does the presentation work (sound
// synthesis, cloth, particle motion) a window run does, 0 skips it as the headless game does.
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "app/SimulatedPlayer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A fresh data folder per run, removed afterwards: every run starts as a first start.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("springshot-bench-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_HeadlessTenLevels(benchmark::State& state) {
  const int levels = static_cast<int>(state.range(0));
  const bool presentation = state.range(1) != 0;
  double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
  std::uint64_t frames = 0;
  int completed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchFolder data;
    engine::SetLogFile(data.Path() / "springshot.log");
    engine::SetLogToStderr(false);  // the log file has it all
    state.ResumeTiming();

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    {
      engine::SceneConfig config;
      config.settings = engine::SettingsStore::Open(data.Path() / "settings.db");
      config.seed = 1;
      config.presentation = presentation;
      engine::Scene scene(std::move(config));
      scene.AddSystem<engine::Input>();
      scene.AddSystem<engine::NullRenderer>(scene);
      BuildGameScene(
          scene, {.dataDir = data.Path(), .cohort = {}, .headless = true, .development = false});
      scene.CreateObject("Simulated Player").AddComponent<SimulatedPlayer>().Configure({});
      const HeadlessResult result = HeadlessRunner({levels, std::nullopt}).Run(scene);
      gameSeconds += result.gameSeconds;
      frames += result.frames;
      completed += result.levelsCompleted;
    }
    cpuSeconds += ProcessCpuSeconds() - cpuStart;
    wallSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    state.PauseTiming();
    engine::SetLogFile({});
    engine::SetLogToStderr(true);
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
  state.counters["cpu_us_per_frame"] =
      frames > 0 ? cpuSeconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["levels"] =
      static_cast<double>(completed) / static_cast<double>(state.iterations());
  state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessTenLevels)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
