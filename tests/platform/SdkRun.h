#pragma once
// One run of the game with the publisher SDK installed: its own headless scene on a chosen seed,
// assets folder and data folder, stepped on the virtual clock.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Scene.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/storage/SettingsStore.h"

namespace sdk_testing {

inline engine::PublisherSdkConfig Config(const std::filesystem::path& dataDir,
                                         std::string cohortOverride = {}) {
  engine::PublisherSdkConfig config;
  config.dataDir = dataDir;
  config.cohortOverride = std::move(cohortOverride);
  return config;
}

class SdkRun {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  SdkRun(engine::PublisherSdkConfig config, std::int32_t seed = 0,
         const std::filesystem::path& assets = {}) {
    engine::SceneConfig scene;
    scene.seed = seed;
    scene.assetsRoot = assets;
    scene.language = "English";
    scene_ = std::make_unique<engine::Scene>(std::move(scene));
    sdk_ = &engine::PublisherSdk::Install(*scene_, std::move(config));
  }

  engine::Scene& Scene() { return *scene_; }
  engine::PublisherSdk& Sdk() { return *sdk_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      scene_->Frame(kFrame);
  }
  void Simulate(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

 private:
  std::unique_ptr<engine::Scene> scene_;
  engine::PublisherSdk* sdk_ = nullptr;  // owned by the scene
};

// An assets folder holding only a cohort list.
inline void WriteCohorts(const std::filesystem::path& assets, const std::string& json) {
  std::filesystem::create_directories(assets / "sdk");
  std::ofstream(assets / "sdk" / "Cohorts.json") << json;
}

inline std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace sdk_testing
