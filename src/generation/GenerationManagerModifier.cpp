/*
 * Looks the manager up once, at creation; without one Manager() returns null, so derived modifiers
 * must check it.
 */
#include "generation/GenerationManagerModifier.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void GenerationManagerModifier::OnCreate() {
  generationManager = Object().GetComponent<IGenerationManager>();
  if (!generationManager)
    engine::LogWarning("generation modifier on '{}': no generation manager there", Name());
}
