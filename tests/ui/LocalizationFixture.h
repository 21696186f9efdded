#pragma once
// A headless scene over an assets folder of its own, so that a test decides which tables exist
// and what they hold, and a localization manager started in it.

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "support/TempDir.h"
#include "ui/LocalizationManager.h"

namespace localization_testing {

// The English table the other test tables are measured against.
inline const char* const kEnglish = R"({
  "Generic.Level": "Level",
  "Generic.Best": "Best",
  "Win.Next": "Next",
  "NoAds.AdsWatched": "{0}/{1} Ads Watched"
})";

inline const char* const kFrench = R"({
  "Generic.Level": "Niveau",
  "Generic.Best": "Record",
  "Win.Next": "Suivant",
  "NoAds.AdsWatched": "{0}/{1} pubs vues"
})";

class LocalizationFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  ~LocalizationFixture() override { scene_.reset(); }

  // Writes assets/Localization/<language>.json (or the exact file name when it has a dot).
  void WriteTable(const std::string& language, const std::string& text) {
    const auto folder = assets_.Path() / "Localization";
    std::filesystem::create_directories(folder);
    const std::string file =
        language.find('.') == std::string::npos ? language + ".json" : language;
    std::ofstream(folder / file, std::ios::binary) << text;
  }
  std::string TablePath(const std::string& language) const {
    return (assets_.Path() / "Localization" / (language + ".json")).string();
  }

  // A scene running in the language, with the manager on an object of its own (not started yet).
  LocalizationManager& StartScene(const std::string& language) {
    scene_.reset();
    engine::SceneConfig config;
    config.assetsRoot = assets_.Path();
    config.language = language;
    scene_ = std::make_unique<engine::Scene>(std::move(config));
    return scene_->CreateObject("Localization").AddComponent<LocalizationManager>();
  }
  engine::Scene& GetScene() { return *scene_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      scene_->Frame(kFrame);
  }
  engine::TextLabel& Label(const std::string& name, float outlineWidth = 0.0f) {
    auto& label = scene_->CreateObject(name).AddComponent<engine::TextLabel>();
    label.SetOutlineWidth(outlineWidth);
    label.SetText("designed text");
    return label;
  }

 private:
  testing_support::TempDir assets_;
  std::unique_ptr<engine::Scene> scene_;
};

}  // namespace localization_testing
