/*
 * Keeps a cup's multiplier and its formatted text, and passes text and colour on to whichever
 * label and renderer are bound. References set before OnCreate are kept; only the unset ones are
 * searched for below the cup.
 */
#include "race/FinishCup.h"

#include <fmt/format.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneObject.h"

engine::WorldText* FinishCup::Text() const {
  return text.Get();
}

void FinishCup::SetText(engine::WorldText* label) {
  text = label;
  // Text formatted before a label was bound is shown now; with none yet, the label keeps its own.
  if (label && !labelText.empty()) label->SetText(labelText);
}

engine::MeshRenderer* FinishCup::GetMeshRenderer() const {
  return meshRenderer.Get();
}

void FinishCup::SetMeshRenderer(engine::MeshRenderer* renderer) {
  meshRenderer = renderer;
}

void FinishCup::OnCreate() {
  if (!meshRenderer) meshRenderer = Object().GetComponentInChildren<engine::MeshRenderer>(true);
  if (!text) SetText(Object().GetComponentInChildren<engine::WorldText>(true));
}

void FinishCup::SetMultiplier(float value) {
  multiplier = value;
  // One decimal place, so 1 reads "x1.0".
  labelText = fmt::format("x{:.1f}", value);
  if (engine::WorldText* label = text.Get()) label->SetText(labelText);
}

void FinishCup::SetColor(const engine::Color& color) {
  engine::MeshRenderer* renderer = meshRenderer.Get();
  if (!renderer) return;
  engine::Material& material = renderer->GetMaterial();
  material.SetColor(engine::Material::kBaseColor, color);
  material.SetColor(engine::Material::kEmissionColor, color);
}
