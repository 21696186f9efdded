#pragma once
// What modifiers drive a generation manager through: generate, clear, and where the next piece
// will attach. A component interface, so that modifiers find it on their own object and hold it
// by a weak handle.

#include "generation/GenerationObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

class Collector;

class IGenerationManager : public engine::Component {
 public:
  // Raised before each generation, before the provider is asked.
  engine::Event<> OnBeforeGenerate;

  // One generation with the provider's next item.
  virtual void Generate() = 0;
  // Generate() `quantity` times; nothing for 0 or less.
  virtual void Generate(int quantity) = 0;
  // One generation of the given item (a template). Another kind is an error: logged, nothing
  // generated, no event. Returns the generated object, or nothing.
  virtual GenerationObject Generate(const GenerationObject& object) = 0;
  // Valid within the call; nullptr when there is none.
  virtual Collector* BaseCollector() = 0;
  virtual void Clear() = 0;
  // Clear() after `seconds` of game time; dropped if the manager is destroyed or deactivated
  // first.
  virtual void Clear(float seconds) = 0;
  virtual void Clear(const GenerationObject& object) = 0;
  virtual engine::SceneObject& Self() = 0;
  // Where the next piece will attach. Valid within the call; nullptr when there is none.
  virtual engine::Transform* EndPoint() = 0;

 protected:
  IGenerationManager() = default;
};
