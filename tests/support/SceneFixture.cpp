#include "support/SceneFixture.h"

#include "platform/storage/SettingsStore.h"

namespace testing_support {

SceneFixture::SceneFixture() : scene_(MakeScene()) {}

// The scene goes first: its teardown hooks may still write settings into the data folder.
SceneFixture::~SceneFixture() {
  scene_.reset();
}

std::unique_ptr<engine::Scene> SceneFixture::MakeScene() {
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::Open(dataDir_.Path() / "settings.db");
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
