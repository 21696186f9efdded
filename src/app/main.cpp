// springshot: the game's program. See README.md for the options.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "app/FrameDescription.h"
#include "app/FrameDescriptionLog.h"
#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "app/LevelReportWriter.h"
#include "app/Options.h"
#include "app/PanelOpener.h"
#include "app/RunLimits.h"
#include "app/SimulatedPlayer.h"
#include "app/WindowRunner.h"
#include "app/simulate/SimulateCommand.h"
#include "core/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/resources/Device.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/SettingsStore.h"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;  // set from a signal handler only

void RequestStop(int) {
  g_stopRequested = 1;
}

bool DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

engine::SceneConfig MakeSceneConfig(const Options& options, const std::filesystem::path& dataDir,
                                    bool headless) {
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dataDir / "settings.db");
  config.language = options.language;
  // Frame descriptions tell what a window would show, so a headless run that writes them does
  // the presentation work too (it decides nothing in the game).
  config.presentation = !headless || options.describeEvery.has_value();
  config.seed =
      static_cast<std::int32_t>(options.seed.value_or(headless ? 1u : std::random_device{}()));
  return config;
}

int CurrentLevel() {
  const LevelManager* manager = LevelManager::Instance();
  return manager ? manager->Level() : 0;
}

void PrintSummary(const char* how, double gameSeconds, std::uint64_t frames, int levels,
                  int level) {
  std::printf("springshot: %s after %.1f s of game time (%llu frames), %d %s completed, level %d\n",
              how, gameSeconds, static_cast<unsigned long long>(frames), levels,
              levels == 1 ? "level" : "levels", level);
}

// The report's lines start with the first level completed in this run.
void AddReport(engine::Scene& scene, std::unique_ptr<std::ostream>& report) {
  if (report) scene.CreateObject("Level Report").AddComponent<LevelReportWriter>(std::move(report));
}

// --describe-every: the frames' descriptions, one line each.
void AddFrameDescriptions(engine::Scene& scene, const Options& options,
                          std::unique_ptr<std::ostream>& descriptions) {
  if (!descriptions) return;
  scene.CreateObject("Frame Descriptions")
      .AddComponent<FrameDescriptionLog>(
          std::move(descriptions), static_cast<std::uint64_t>(options.describeEvery.value_or(1)));
}

// Development panels opened for a screenshot (--open-panel).
void AddPanelOpener(engine::Scene& scene, const Options& options) {
  if (options.openPanels.empty()) return;
  scene.CreateObject("Panel Opener").AddComponent<PanelOpener>().panels = options.openPanels;
}

// Headless always; in the window when asked for with --autoplay.
void AddSimulatedPlayer(engine::Scene& scene, const Options& options) {
  if (!options.Autoplay()) return;
  SimulatedPlayerSettings settings;
  settings.skill = options.Skill();
  settings.seed = static_cast<std::int32_t>(options.seed.value_or(1u));
  scene.CreateObject("Simulated Player").AddComponent<SimulatedPlayer>().Configure(settings);
}

// Also where a windowed start ends up without a window: headless all the same, so the simulated
// player plays.
int RunHeadless(Options options, const std::filesystem::path& dataDir,
                std::unique_ptr<std::ostream>& report,
                std::unique_ptr<std::ostream>& descriptions) {
  options.headless = true;
  engine::Scene scene(MakeSceneConfig(options, dataDir, true));
  // The same systems as the window's, with nothing to show: the simulated player's touches go
  // through the input, and screen queries are answered for a portrait phone screen.
  scene.AddSystem<engine::Input>();
  scene.AddSystem<engine::NullRenderer>(scene);
  BuildGameScene(scene, {.dataDir = dataDir,
                         .cohort = options.cohort,
                         .headless = true,
                         .development = options.development});
  AddReport(scene, report);
  AddFrameDescriptions(scene, options, descriptions);
  AddSimulatedPlayer(scene, options);
  AddPanelOpener(scene, options);
  // A line per level on standard output, for the person who started the run.
  scene.CreateObject("Level Lines")
      .AddComponent<LevelReportWriter>(std::make_unique<std::ostream>(std::cout.rdbuf()),
                                       LevelReportWriter::Format::Text);
  HeadlessRunner runner({options.levels, options.seconds});
  const HeadlessResult result = runner.Run(scene, [] { return g_stopRequested != 0; });
  PrintSummary(result.interrupted ? "stopped" : "finished", result.gameSeconds, result.frames,
               result.levelsCompleted, CurrentLevel());
  return 0;
}

// Returns 1 when no window could be opened.
int RunWindowed(const Options& options, const std::filesystem::path& dataDir,
                std::unique_ptr<std::ostream>& report,
                std::unique_ptr<std::ostream>& descriptions) {
  RunLimits limits(options.levels, options.seconds);
  WindowOptions window;
  window.screenshotPath = options.screenshot;
  window.uncapped = options.uncapped;
  window.frameStatsPath = options.frameStats;
  window.screenshotFrame = static_cast<std::uint64_t>(options.screenshotFrame.value_or(1));
  // Beside the picture, what it shows: shot.png gets shot.json.
  window.onScreenshot = [](engine::Scene& scene, const std::filesystem::path& picture) {
    const std::filesystem::path description = FrameDescription::PathFor(picture);
    if (FrameDescription::Of(scene).Write(description))
      engine::LogInfo("frame description written to {}", description.string());
  };
  window.sceneConfig = [&] { return MakeSceneConfig(options, dataDir, false); };
  window.populate = [&](engine::Scene& scene) {
    BuildGameScene(scene, {.dataDir = dataDir,
                           .cohort = options.cohort,
                           .headless = false,
                           .development = options.development});
    AddReport(scene, report);
    AddFrameDescriptions(scene, options, descriptions);
    AddSimulatedPlayer(scene, options);
    AddPanelOpener(scene, options);
  };
  // Read while the scene is there: it is gone when the run ends.
  double gameSeconds = 0;
  int level = 0;
  window.keepRunning = [&](engine::Scene& scene) {
    limits.Observe();
    gameSeconds = scene.GetClock().GameTime();
    level = CurrentLevel();
    return g_stopRequested == 0 && !limits.Reached(scene);
  };
  WindowRunner runner(std::move(window));
  if (runner.Run() != 0) return 1;
  PrintSummary(g_stopRequested ? "stopped" : "finished", gameSeconds, runner.FramesRun(),
               limits.LevelsCompleted(), level);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file size limit a write fails as on a full disk, rather than ending the game.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty() && arguments.front() == "simulate")
    return simulate::RunSimulateCommand({arguments.begin() + 1, arguments.end()}, argv[0]);
  ParsedOptions parsed = ParseOptions(arguments);
  if (!parsed.options) {
    std::FILE* out = parsed.exitCode == 0 ? stdout : stderr;
    std::fprintf(out, "%s\n", parsed.output.c_str());
    return parsed.exitCode;
  }
  const Options& options = *parsed.options;
  // Warnings and errors only, unless asked; the log file has every line.
  if (options.verbose) engine::SetStderrLevel(engine::LogLevel::Info);

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "springshot: cannot use the data folder %s: %s\n", dataDir.c_str(),
                 ec ? ec.message().c_str() : "not a folder");
    return 2;
  }
  // Taken before anything else is opened or written: a second game on the folder changes nothing.
  const engine::DataFolderLock lock = engine::DataFolderLock::Take(dataDir);
  if (lock.Result() == engine::DataFolderLock::Outcome::Busy) {
    const std::string holder = lock.Detail().empty() ? "" : " (" + lock.Detail() + ")";
    std::fprintf(stderr,
                 "springshot: another springshot%s is already using the data folder %s; only one "
                 "game may run on a data folder at a time\n",
                 holder.c_str(), dataDir.c_str());
    return 2;
  }

  // A report that cannot be written stops the start before anything is stored.
  std::unique_ptr<std::ostream> report;
  if (!options.report.empty()) {
    std::string error;
    report = LevelReportWriter::OpenFile(options.report, error);
    if (!report) {
      std::fprintf(stderr, "springshot: cannot write the report %s: %s\n", options.report.c_str(),
                   error.c_str());
      return 2;
    }
  }

  std::unique_ptr<std::ostream> descriptions;
  if (options.describeEvery) {
    std::string error;
    descriptions = FrameDescriptionLog::OpenFile(options.describeFile, error);
    if (!descriptions) {
      std::fprintf(stderr, "springshot: cannot write the frame descriptions %s: %s\n",
                   options.describeFile.c_str(), error.c_str());
      return 2;
    }
  }

  engine::SetLogFile(dataDir / "springshot.log");
  if (!lock.Held()) {
    engine::LogWarning("cannot lock the data folder {} through {} ({}); playing without the lock",
                       dataDir.string(), lock.File().string(), lock.Detail());
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);

  if (!options.headless) {
    if (!DisplayPresent()) {
      engine::LogInfo("no display found; playing headless");
    } else if (RunWindowed(options, dataDir, report, descriptions) == 0) {
      return 0;
    } else {
      engine::LogWarning("the window could not be opened; playing headless instead");
    }
  }
  return RunHeadless(options, dataDir, report, descriptions);
}
