#include "content/HoopDressing.h"

#include <nlohmann/json.hpp>

#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/HoopFeedback.h"
#include "race/HoopPolish.h"

namespace content {
namespace {

void AddFeedback(engine::SceneObject* struck, engine::SceneObject* shaken) {
  if (!struck) return;
  struck->AddComponent<HoopFeedback>().shaken = shaken;
}

// A rectangle of bars round `size` on the board's front face, centred at `center`.
void AddFrame(engine::SceneObject& parent, const glm::vec3& center, const glm::vec2& size,
              float bar, const engine::Color& color) {
  const glm::vec3 across(size.x + bar, bar, bar);
  const glm::vec3 upright(bar, size.y, bar);
  for (const float side : {-0.5f, 0.5f}) {
    LowPolyLook::AddMesh(parent, "Bar", engine::Primitives::Box(across), color,
                         center + glm::vec3(0.0f, side * size.y, 0.0f));
    LowPolyLook::AddMesh(parent, "Bar", engine::Primitives::Box(upright), color,
                         center + glm::vec3(side * size.x, 0.0f, 0.0f));
  }
}

}  // namespace

HoopDressing HoopDressing::Read(const nlohmann::json& description, float rimRadius,
                                const engine::Color& rimColor) {
  const PrefabData data("Hoop", description);
  HoopDressing dressing;
  dressing.net = HoopNet::Read(description, rimRadius);
  dressing.rimRadius = rimRadius;
  dressing.polishColor = data.Color("polishColor", rimColor);
  return dressing;
}

void HoopDressing::AddTo(const Parts& parts) const {
  AddFeedback(parts.rim, parts.rimMesh);
  AddFeedback(parts.board, parts.boardMesh);
  if (parts.rimMesh) net.AddTo(*parts.rimMesh);
  if (!parts.model) return;

  engine::Scene& scene = parts.model->GetScene();
  // On the board's face, above the rim: the shooter's square, and round the board its frame.
  const float face = parts.boardCenter.z - parts.boardSize.z * 0.5f - 0.01f;
  const glm::vec3 square(0.0f, rimRadius * 0.55f, face);
  const glm::vec2 squareSize(rimRadius * 1.3f, rimRadius * 1.0f);
  engine::SceneObject& plain = scene.CreateObject("Plain Dressing", parts.model);
  AddFrame(plain, square, squareSize, 0.035f, polishColor);
  engine::SceneObject& polished = scene.CreateObject("Polished Dressing", parts.model);
  AddFrame(polished, square, squareSize, 0.035f, polishColor);
  AddFrame(polished, {0.0f, parts.boardCenter.y, face},
           {parts.boardSize.x - 0.06f, parts.boardSize.y - 0.06f}, 0.06f, polishColor);

  auto& polish = parts.model->AddComponent<HoopPolish>();
  polish.defaultHoop = &plain;
  polish.hoopPolish = &polished;
}

}  // namespace content
