/*
 * Dresses a podium step with a coloured box and a place number, and adds a glow, a ring and a beam
 * for the winner. Places count from 0, so the winner is place 0 and its label reads 1. The parts
 * are children of the step and are placed from its centre, which is why half sizes lead to its
 * faces.
 */
#include "content/PodiumLook.h"

#include <algorithm>
#include <string>

#include "content/LowPolyLook.h"
#include "content/SelfGlow.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Scene.h"

namespace content {
namespace {

void AddPlaceLabel(engine::SceneObject& step, int place, const glm::vec3& size) {
  engine::SceneObject& label = step.GetScene().CreateObject("Place Label", &step);
  // On the front face, towards the finish camera, high enough to clear the floor.
  label.GetTransform().SetLocalPosition({0.0f, size.y * 0.5f - 0.3f, -size.z * 0.5f - 0.05f});
  auto& text = label.AddComponent<engine::WorldText>();
  text.SetText(std::to_string(place + 1));
  text.SetHeight(place == 0 ? 0.55f : 0.4f);
  text.SetBold(true);
  text.SetColor(engine::Color::White());
  text.SetOutlineWidth(0.1f);
  text.SetOutlineColor(engine::Color::FromBytes(30, 30, 40));
}

}  // namespace

void PodiumLook::AddTo(engine::SceneObject& step, int place, const glm::vec3& size,
                       const engine::Color& podiumColor) {
  const bool winner = place == 0;
  // The other places are lightened in a cycle of three: place 1 keeps podiumColor, 2 goes a
  // quarter of the way to white, 3 goes half, and 4 starts again.
  const engine::Color color =
      winner ? kWinnerColor
             : engine::Color::Lerp(podiumColor, engine::Color::White(),
                                   0.25f * static_cast<float>((place - 1) % 3));
  engine::SceneObject& body =
      LowPolyLook::AddMesh(step, "Step Mesh", engine::Primitives::Box(size), color);
  if (winner) SetSelfGlow(body, color, 0.12f);
  AddPlaceLabel(step, place, size);
  if (!winner) return;

  // A ring of light on the top and a soft beam of light from above, drawn through.
  const float top = size.y * 0.5f;
  // Taken from the shorter side, so the ring stays on a step that is not square: 2 by 1 gives
  // 0.42, inside the 0.5 from centre to edge.
  const float reach = std::min(size.x, size.z) * 0.42f;
  engine::SceneObject& ring =
      LowPolyLook::AddMesh(step, "Winner Ring", engine::Primitives::Torus(reach, 0.05f, 24, 4),
                           engine::Color::White(), {0.0f, top + 0.02f, 0.0f});
  SetSelfGlow(ring, {1.0f, 0.95f, 0.7f}, 0.9f);
  constexpr float kBeamHeight = 7.0f;
  engine::SceneObject& beam = step.GetScene().CreateObject("Winner Beam", &step);
  // Raised by half its own height, so the beam starts at the top face.
  beam.GetTransform().SetLocalPosition({0.0f, top + kBeamHeight * 0.5f, 0.0f});
  auto& beamRenderer = beam.AddComponent<engine::MeshRenderer>(
      engine::Primitives::Cylinder(reach * 1.1f, kBeamHeight, 20),
      engine::Material::Create(engine::Shader::Unlit, {1.0f, 0.95f, 0.7f, 0.3f}, "Winner Beam"));
  beamRenderer.SetCastShadows(false);
}

}  // namespace content
