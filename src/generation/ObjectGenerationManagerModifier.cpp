/*
 * Passes its template to the manager and remembers the scene object that comes back, for Clear()
 * to hand in later.
 */
#include "generation/ObjectGenerationManagerModifier.h"

#include <variant>

void ObjectGenerationManagerModifier::Generate() {
  IGenerationManager* manager = Manager();
  if (!manager) return;
  const GenerationObject result = manager->Generate(GenerationObject(_template));
  const auto* object = std::get_if<engine::Ref<engine::SceneObject>>(&result);
  // A result of any other kind empties the handle, dropping the previous object.
  _generatedObject = object ? *object : engine::Ref<engine::SceneObject>();
}

void ObjectGenerationManagerModifier::Clear() {
  if (IGenerationManager* manager = Manager()) manager->Clear(GenerationObject(_generatedObject));
}
