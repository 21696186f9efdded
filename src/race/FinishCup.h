#pragma once
// One cup of the finish's multiplier column: its multiplier shown as "x1.5" and its colour.

#include <string>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class MeshRenderer;
class TextLabel;
}  // namespace engine

class FinishCup : public engine::Component {
 public:
  // The label is optional: the text is kept here whether or not one shows it.
  engine::TextLabel* Text() const;
  void SetText(engine::TextLabel* label);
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
  engine::Ref<engine::TextLabel> text;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  float multiplier = 1.0f;
  std::string labelText;
};
