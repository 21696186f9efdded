/*
 * Builds the extras hung on a hoop's model: strike feedback, net, two versions of the board paint,
 * and the goal effects. Read turns the description into a value without scene objects, which
 * HoopPrefab copies into its template and applies to each hoop it instantiates. AddTo comes first,
 * once the rim and board exist; AddGoalFlash is a separate call because it needs the goal's
 * trigger, which is created later. The rim radius given to Read sizes the net, the shooter's
 * square, the ring of sparks and the wave.
 */
#include "content/HoopDressing.h"

#include <nlohmann/json.hpp>

#include "content/JoinedMesh.h"
#include "content/LowPolyLook.h"
#include "content/PrefabData.h"
#include "content/SkinnedLook.h"
#include "gameplay/GoalTrigger.h"
#include "platform/render/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"
#include "race/GoalFlash.h"
#include "race/HoopFeedback.h"
#include "race/HoopPolish.h"
#include "skins/SceneSkinTags.h"

namespace content {
namespace {

void AddFeedback(engine::SceneObject* struck, engine::SceneObject* shaken) {
  if (!struck) return;
  struck->AddComponent<HoopFeedback>().shaken = shaken;
}

// A rectangle of bars round `size` on the board's front face, centred at `center`.
void AddBars(std::vector<JoinedMesh::Piece>& pieces, const glm::vec3& center, const glm::vec2& size,
             float bar) {
  // The horizontal bars are longer by one bar so that they close the corners: a width of 1.0 with
  // a 0.1 bar gives 1.1, reaching the outer edges of the uprights. `size` therefore measures
  // between the bars' centre lines.
  const auto across = engine::Primitives::Box({size.x + bar, bar, bar});
  const auto upright = engine::Primitives::Box({bar, size.y, bar});
  for (const float side : {-0.5f, 0.5f}) {
    pieces.push_back({across, JoinedMesh::At(center + glm::vec3(0.0f, side * size.y, 0.0f))});
    pieces.push_back({upright, JoinedMesh::At(center + glm::vec3(side * size.x, 0.0f, 0.0f))});
  }
}

// The paint on the board: the shooter's square and the border, one mesh in the rim's colour,
// which the skins repaint with the rim.
void AddPaint(engine::SceneObject& parent, const std::vector<JoinedMesh::Piece>& pieces,
              const engine::Color& color) {
  engine::SceneObject& paint =
      LowPolyLook::AddMesh(parent, "Board Paint", JoinedMesh::Of(pieces), color);
  paint.GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
  SkinnedLook::Renderer(paint, Hypercasual::Core::SceneSkinTags::HoopRim());
}

}  // namespace

HoopDressing HoopDressing::Read(const nlohmann::json& description, float rimRadius,
                                const engine::Color& rimColor) {
  const PrefabData data("Hoop", description);
  HoopDressing dressing;
  dressing.net = HoopNet::Read(description, rimRadius);
  dressing.rimRadius = rimRadius;
  // Despite its name this colours both dressings; they differ in bar thickness alone.
  dressing.polishColor = data.Color("polishColor", rimColor);
  return dressing;
}

// Missing parts are skipped one by one, but without a model neither the paint nor HoopPolish is
// added. The board's centre and size must be in the model's space, since the paint is parented to
// the model.
void HoopDressing::AddTo(const Parts& parts) const {
  AddFeedback(parts.rim, parts.rimMesh);
  AddFeedback(parts.board, parts.boardMesh);
  // Hung on the mesh and not on the collider, so the net follows the rim mesh when that is shaken.
  if (parts.rimMesh) net.AddTo(*parts.rimMesh);
  if (!parts.model) return;

  engine::Scene& scene = parts.model->GetScene();
  // On the board's face, above the rim: the shooter's square, and round the board its border.
  const float face = parts.boardCenter.z - parts.boardSize.z * 0.5f - 0.01f;
  // The square's lower bars run just above the rim's centre: with a radius of 0.42 the centre is
  // at 0.231 and the height 0.42, so the centre lines lie at 0.021 and 0.441.
  const glm::vec3 square(0.0f, rimRadius * 0.55f, face);
  const glm::vec2 squareSize(rimRadius * 1.3f, rimRadius * 1.0f);
  const glm::vec3 border(0.0f, parts.boardCenter.y, face);
  // Centre lines run 0.04 inside each edge of the board. On a board 1.8 wide that is 1.72, so the
  // plain border spans 1.78 outside and the polished one 1.81.
  const glm::vec2 borderSize(parts.boardSize.x - 0.08f, parts.boardSize.y - 0.08f);
  std::vector<JoinedMesh::Piece> plainPaint;
  AddBars(plainPaint, square, squareSize, 0.05f);
  AddBars(plainPaint, border, borderSize, 0.06f);
  std::vector<JoinedMesh::Piece> polishedPaint;
  AddBars(polishedPaint, square, squareSize, 0.07f);
  AddBars(polishedPaint, border, borderSize, 0.09f);
  // Both versions are built for every hoop on the same centre lines, the polished bars being
  // thicker; HoopPolish holds both, so neither may be removed on its own.
  engine::SceneObject& plain = scene.CreateObject("Plain Dressing", parts.model);
  AddPaint(plain, plainPaint, polishColor);
  engine::SceneObject& polished = scene.CreateObject("Polished Dressing", parts.model);
  AddPaint(polished, polishedPaint, polishColor);

  auto& polish = parts.model->AddComponent<HoopPolish>();
  polish.defaultHoop = &plain;
  polish.hoopPolish = &polished;
}

void HoopDressing::AddGoalFlash(engine::SceneObject& rimMesh, GoalTrigger& goal) const {
  AddGoalFlash(rimMesh, goal, rimRadius);
}

void HoopDressing::AddGoalFlash(engine::SceneObject& rimMesh, GoalTrigger& goal, float rimRadius) {
  engine::SceneObject& sparks = rimMesh.GetScene().CreateObject("Goal Sparks", &rimMesh);
  auto& burst = sparks.AddComponent<engine::ParticleSystem>();
  // Stays silent until GoalFlash, which is handed this system below, sets it off.
  burst.SetPlayOnAwake(false);
  burst.SetLooping(false);
  burst.SetDuration(0.2f);
  burst.SetRateOverTime(0.0f);
  burst.SetBursts({{0.0f, 48, 1, 0.01f}});
  // As many as one burst emits, so raise both numbers together.
  burst.SetMaxParticles(48);
  // From all round the ring, outwards and up, falling back as a fountain does; white hot at
  // first, cooling to gold.
  burst.SetShape(engine::ParticleSystem::ShapeType::Hemisphere, rimRadius);
  burst.SetStartSpeed({2.0f, 4.5f});
  burst.SetStartLifetime({0.4f, 0.8f});
  burst.SetStartSize({0.12f, 0.24f});
  burst.SetStartColor(engine::Color::White());
  // Alpha falls to zero along with the change of colour, so the sparks fade out instead of
  // vanishing at full strength.
  burst.SetColorOverLifetime(
      engine::Gradient::Between({1.0f, 1.0f, 0.85f, 1.0f}, {1.0f, 0.6f, 0.05f, 0.0f}));
  burst.SetGravityModifier(0.6f);
  // Sparks already in flight keep their own path even if the rim mesh moves or shakes.
  burst.SetSpace(engine::ParticleSystem::SimulationSpace::World);
  burst.SetEndSizeScale(0.3f);

  auto& flash = rimMesh.GetScene().CreateObject("Goal Flash", &rimMesh).AddComponent<GoalFlash>();
  flash.goalTrigger = &goal;
  flash.burst = &burst;
  flash.rim = rimMesh.GetComponent<engine::MeshRenderer>();

  engine::SceneObject& wave = rimMesh.GetScene().CreateObject("Goal Wave", &rimMesh);
  auto& waveRenderer = wave.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Torus(rimRadius, 0.08f, 28, 4),
      engine::Material::Create(engine::Shader::Unlit, {1.0f, 0.93f, 0.5f, 1.0f}, "Goal Wave"));
  waveRenderer.SetCastShadows(false);
  // `flash` is still used here after another component was added, so the scene must keep
  // components at fixed addresses.
  flash.wave = &waveRenderer;
}

}  // namespace content
