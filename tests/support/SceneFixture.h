#pragma once
// A headless scene that runs real frames on a virtual clock, as the game's runner does.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "support/TempDir.h"

namespace testing_support {

// Lists what happened, in order, for tests of event and hook order.
class Recorder {
 public:
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  auto Callback(std::string entry) {
    return [this, entry = std::move(entry)](auto&&...) { Add(entry); };
  }
  const std::vector<std::string>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
};

class SceneFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  SceneFixture();
  ~SceneFixture() override;

  engine::Scene& GetScene() { return *scene_; }
  // Replaces the scene by a fresh one on the same settings file, as a new run of the game would.
  void Restart();
  // Runs whole frames of kFrame each.
  void Step(int frames = 1);
  void Simulate(double seconds);
  void Quit();

  engine::SceneObject& Create(const std::string& name, engine::SceneObject* parent = nullptr) {
    return scene_->CreateObject(name, parent);
  }
  const std::filesystem::path& DataDir() const { return dataDir_.Path(); }
  // Outlives the scene, so hooks that run while the scene is torn down can still record.
  Recorder& Rec() { return recorder_; }

 private:
  std::unique_ptr<engine::Scene> MakeScene();

  Recorder recorder_;
  TempDir dataDir_;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace testing_support
