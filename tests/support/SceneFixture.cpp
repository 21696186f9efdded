#include "support/SceneFixture.h"

#include <random>

#include "platform/storage/SettingsStore.h"

namespace testing_support {

TempDir::TempDir() {
  std::random_device device;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  path_ = std::filesystem::temp_directory_path() /
          ("springshot-" + name + "-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

SceneFixture::SceneFixture() {
  static int counter = 0;
  std::random_device device;
  dataDir_ = std::filesystem::temp_directory_path() /
             ("springshot-scene-" + std::to_string(device()) + "-" + std::to_string(++counter));
  std::filesystem::create_directories(dataDir_);
  scene_ = MakeScene();
}

SceneFixture::~SceneFixture() {
  scene_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataDir_, ignored);
}

std::unique_ptr<engine::Scene> SceneFixture::MakeScene() {
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dataDir_ / "settings.db");
  config.language = "English";
  return std::make_unique<engine::Scene>(std::move(config));
}

void SceneFixture::Restart() {
  scene_.reset();
  scene_ = MakeScene();
}

void SceneFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i)
    scene_->Frame(kFrame);
}

void SceneFixture::Simulate(double seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  Step(frames);
}

void SceneFixture::Quit() {
  scene_->Quit();
}

}  // namespace testing_support
