#pragma once
// Fills a new scene with the game's managers, as the game scene of a phone build would hold them.

namespace engine {
class Scene;
}

void BuildGameScene(engine::Scene& scene);
