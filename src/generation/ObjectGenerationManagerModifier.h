#pragma once
// Generates one authored template through the manager (a start or a finish object) and can
// clear it again.

#include "generation/GenerationManagerModifier.h"
#include "generation/IGenerator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

class ObjectGenerationManagerModifier : public GenerationManagerModifier, public IGenerator<> {
 public:
  const engine::Template& GetTemplate() const { return _template; }
  void SetTemplate(engine::Template value) { _template = std::move(value); }
  // The object made by the last Generate(); none before, or once it is gone.
  engine::Ref<engine::SceneObject> GeneratedObject() const { return _generatedObject; }

  // The template through the manager's Generate(object), with its events.
  void Generate() override;
  // The generated object through the manager's Clear(object).
  virtual void Clear();

 protected:
  ObjectGenerationManagerModifier() = default;

  engine::Template _template;
  engine::Ref<engine::SceneObject> _generatedObject;
};
