#pragma once
// Owns generated scene objects until it clears them. Clearing destroys, which takes effect at
// the end of the frame.

#include <vector>

#include "generation/GenerationObject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class Collector : public engine::Component {
 public:
  // Oldest first. An entry reads as none once its object is gone.
  virtual const std::vector<engine::Ref<engine::SceneObject>>& Collection() const = 0;
  virtual void Collect(engine::SceneObject& object) = 0;
  virtual void Clear() = 0;
  // Clears the object if it is collected here; anything else is left alone.
  virtual void Clear(const GenerationObject& object) = 0;
  virtual void ClearFirst() = 0;
  virtual void ClearLast() = 0;
  // None when nothing is collected.
  virtual engine::Ref<engine::SceneObject> FirstCollectedEntity() const = 0;
  virtual engine::Ref<engine::SceneObject> LastCollectedEntity() const = 0;

 protected:
  Collector() = default;
};
