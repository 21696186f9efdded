#pragma once
// What closing the win or the lose screen does: complete the level, show the start screen again
// and ask for an interstitial on the way (through the ad-free-time pacing in the cohorts that
// have it, else straight from the SDK under its own conditions).

namespace engine {
class Scene;
}

class ResultScreenClose {
 public:
  ResultScreenClose() = delete;

  static void Run(const engine::Scene& scene);
};
