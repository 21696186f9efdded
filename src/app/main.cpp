// springshot: the game's program. See README.md for the options.

#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "core/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/resources/Device.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;  // set from a signal handler only

void RequestStop(int) {
  g_stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.options) {
    std::FILE* out = parsed.exitCode == 0 ? stdout : stderr;
    std::fprintf(out, "%s\n", parsed.output.c_str());
    return parsed.exitCode;
  }
  const Options& options = *parsed.options;

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "springshot: cannot use the data folder %s: %s\n", dataDir.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return 2;
  }
  engine::SetLogFile(dataDir / "springshot.log");

  bool headless = options.headless;
  if (!headless) {
    engine::LogInfo("the window is not part of this build yet; playing headless");
    headless = true;
  }

  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dataDir / "settings.db");
  config.language = options.language;
  config.seed =
      static_cast<std::int32_t>(options.seed.value_or(headless ? 1u : std::random_device{}()));
  engine::Scene scene(std::move(config));
  BuildGameScene(scene, {dataDir, options.cohort});

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  HeadlessRunner runner({options.levels, options.seconds});
  const HeadlessResult result = runner.Run(scene, [] { return g_stopRequested != 0; });

  const LevelManager* manager = LevelManager::Instance();
  std::printf(
      "springshot: %s after %.1f s of game time (%llu frames), %d levels completed, level %d\n",
      result.interrupted ? "stopped" : "finished", result.gameSeconds,
      static_cast<unsigned long long>(result.frames), result.levelsCompleted,
      manager ? manager->Level() : 0);
  return 0;
}
