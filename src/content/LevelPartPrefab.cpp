/*
 * Makes a template that gives a LevelPart its hoop and trampoline templates and lays out a row of
 * lane parts with their props. Weights and the chosen hoop are settled once in Build; the lambda
 * copies them together with the pieces, so the caller's pieces may go away before the template is
 * used.
 */
#include "content/LevelPartPrefab.h"

#include "content/PrefabData.h"
#include "gameplay/LevelPart.h"
#include "gameplay/WeighedTemplate.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace content {

engine::Template LevelPartPrefab::Build(const nlohmann::json& description,
                                        const LevelPartPieces& pieces) {
  const PrefabData data("Level Part", description);
  const int lanes = data.Int("lanes", 4, 1, kMaxLanes);
  const float laneSpacing = data.Float("laneSpacing", 3.0f, 0.5f, 100.0f);
  std::vector<float> weights = data.Floats("hoopWeights", 1.0f, 0.0f, 1.0e6f);
  if (weights.size() > pieces.hoops.size()) {
    engine::LogWarning("prefab '{}': {} hoop weights for {} hoops; the extra ones are ignored",
                       data.Prefab(), weights.size(), pieces.hoops.size());
  }
  // Fills up as well as cuts: for three hoops, a single weight of 2 becomes 2, 1, 1, while five
  // weights keep the first three. The loop below relies on the equal lengths.
  weights.resize(pieces.hoops.size(), 1.0f);
  std::vector<WeighedTemplate> hoops;
  for (std::size_t i = 0; i < pieces.hoops.size(); ++i)
    hoops.push_back({pieces.hoops[i], weights[i]});
  // Without hoops the bound would be -1, below the field's minimum of 0.
  const int maxHoop = std::max(static_cast<int>(pieces.hoops.size()) - 1, 0);
  const int templateHoop = data.Int("templateHoop", 0, 0, maxHoop);
  const engine::Template kept = pieces.hoops.empty()
                                    ? engine::Template()
                                    : pieces.hoops[static_cast<std::size_t>(templateHoop)];

  return engine::Template(data.String("name", "Level Part"), [=](engine::SceneObject& root) {
    auto& part = root.AddComponent<LevelPart>();
    part.SetWeighedHoopTemplates(hoops);
    part.SetHoopTemplate(kept);
    part.SetTrampolineTemplate(pieces.trampoline);
    // Without a lane part the level part still has its templates, but no lanes and no props.
    if (!pieces.lanePart) return;
    // Centres the row on the root: four lanes 3.0 apart stand at -4.5, -1.5, 1.5 and 4.5, and a
    // single lane at 0.
    const float first = -0.5f * laneSpacing * static_cast<float>(lanes - 1);
    for (int j = 0; j < lanes; ++j) {
      engine::SceneObject& lanePart = root.GetScene().Instantiate(pieces.lanePart, &root);
      lanePart.GetTransform().SetLocalPosition(
          {first + laneSpacing * static_cast<float>(j), 0.0f, 0.0f});
      // Props are children of the lane part, so their positions are relative to it. `inFinish`
      // plays no part here.
      for (const LaneProp& prop : pieces.props) {
        if (!prop.prop) continue;
        root.GetScene()
            .Instantiate(prop.prop, &lanePart)
            .GetTransform()
            .SetLocalPosition(prop.position);
      }
    }
  });
}

}  // namespace content
