#pragma once
// One cup of the finish's multiplier column: its multiplier shown as "x1.5" on a label standing in
// the world beside it, and its colour.

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class MeshRenderer;
class WorldText;
}  // namespace engine

class FinishCup : public engine::Component {
 public:
  // The label is optional (the first one below the cup when not set): the text is kept here
  // whether or not one shows it.
  engine::WorldText* Text() const;
  void SetText(engine::WorldText* label);
  // The cup's renderer; the first one below the cup when not set.
  engine::MeshRenderer* GetMeshRenderer() const;
  void SetMeshRenderer(engine::MeshRenderer* renderer);

  float Multiplier() const { return multiplier; }
  const std::string& LabelText() const { return labelText; }
  void SetMultiplier(float value);
  // Base and emission colour of the cup's own material.
  void SetColor(const engine::Color& color);

  void OnCreate() override;

 private:
  engine::Ref<engine::WorldText> text;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  float multiplier = 1.0f;
  std::string labelText;
};
