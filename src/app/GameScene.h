#pragma once
// Fills a new scene with the game's managers, as the game scene of a phone build would hold them.

#include <filesystem>
#include <string>

namespace engine {
class Scene;
}

struct GameSceneSetup {
  // Where the publisher SDK keeps its files; empty keeps them in memory.
  std::filesystem::path dataDir;
  // Development override of the cohort (--cohort).
  std::string cohort;
  // No sound device is opened headless.
  bool headless = true;
  // A development build's behaviour (--development), e.g. the debug language.
  bool development = false;
};

void BuildGameScene(engine::Scene& scene, const GameSceneSetup& setup = {});
