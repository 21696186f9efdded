/*
 * Holds references to generated objects in the order they were collected and destroys the objects
 * on clearing. Entries are not dropped when an object dies elsewhere, so each removal goes through
 * DestroyIfAlive, which skips the dead ones. The single-entry removals take the entry off the list
 * before destroying its object.
 */
#include "generation/DefaultCollector.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace {

void DestroyIfAlive(const engine::Ref<engine::SceneObject>& entry) {
  if (engine::SceneObject* object = entry.Get()) object->GetScene().Destroy(*object);
}

}  // namespace

void DefaultCollector::Collect(engine::SceneObject& object) {
  collection.emplace_back(object);
}

void DefaultCollector::Clear() {
  // Destroying runs no hooks until the end of the frame, so the list cannot change under us.
  for (const auto& entry : collection)
    DestroyIfAlive(entry);
  collection.clear();
}

void DefaultCollector::Clear(const GenerationObject& object) {
  // The argument can hold other kinds of object; those, and a reference without an id, match
  // nothing here.
  const auto* wanted = std::get_if<engine::Ref<engine::SceneObject>>(&object);
  if (!wanted || !wanted->Id()) return;
  // Only the first match goes. If an object was collected twice, the later entry stays and reads
  // as none once the object is gone.
  const auto it = std::find(collection.begin(), collection.end(), *wanted);
  if (it == collection.end()) return;
  // A copy, because erasing invalidates the iterator and the entry is still needed for the
  // destruction.
  const engine::Ref<engine::SceneObject> entry = *it;
  collection.erase(it);
  DestroyIfAlive(entry);
}

void DefaultCollector::ClearFirst() {
  if (collection.empty()) return;
  // Copied before the erase, which shifts the remaining entries forward and would leave a
  // reference to the front naming the next object.
  const engine::Ref<engine::SceneObject> entry = collection.front();
  collection.erase(collection.begin());
  DestroyIfAlive(entry);
}

void DefaultCollector::ClearLast() {
  if (collection.empty()) return;
  const engine::Ref<engine::SceneObject> entry = collection.back();
  collection.pop_back();
  DestroyIfAlive(entry);
}

engine::Ref<engine::SceneObject> DefaultCollector::FirstCollectedEntity() const {
  // An entry whose object is already gone is still returned, so a caller has to check the
  // reference.
  return collection.empty() ? engine::Ref<engine::SceneObject>() : collection.front();
}

engine::Ref<engine::SceneObject> DefaultCollector::LastCollectedEntity() const {
  return collection.empty() ? engine::Ref<engine::SceneObject>() : collection.back();
}
