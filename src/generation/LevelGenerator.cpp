/*
 * Builds level objects from templates and keeps a map from level number to the objects made for
 * it, oldest first. Generation activates and places the new object, files it in the map and hands
 * it to the collector, so clearing has to deal with both records as well as the object. The
 * interval of the last placed level is held apart from the map, and clearing leaves it alone.
 * Initialize() must come before Generate().
 */
#include "generation/LevelGenerator.h"

#include <algorithm>
#include <memory>

#include "core/LevelInfo.h"
#include "generation/CurrentLevel.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace Hypercasual::Core {

engine::Ref<engine::SceneObject> LevelGenerator::Generate(const engine::Template& level) {
  return Generate(level, CurrentLevelNumber());
}

engine::Ref<engine::SceneObject> LevelGenerator::Generate(const engine::Template& tmpl, int level) {
  if (!tmpl) {
    engine::LogWarning("level generator '{}': no level template for level {}", Name(), level);
    return {};
  }
  if (!positioner) {
    engine::LogWarning("level generator '{}': not initialised, level {} not generated", Name(),
                       level);
    return {};
  }
  engine::SceneObject& object = GetScene().Instantiate(LevelInfo::Tagged(tmpl, level), nullptr);
  object.SetActive(true);
  // The record copies lastGeneratedEntity as it is built, so Place can overwrite the generator's
  // value with the new interval and still read the previous one.
  positioner->Place({*this, object, lastGeneratedEntity});

  auto [entry, added] = level_generatedEntity_relations.try_emplace(level);
  if (added) entry->second.reserve(4);
  entry->second.emplace_back(object);
  if (DefaultCollector* c = Collector()) {
    c->Collect(object);
  } else {
    engine::LogWarning("level generator '{}': no collector, level {} is not collected", Name(),
                       level);
  }
  return object;
}

// The pointer leads into the map: clearing that number or everything makes it invalid, while
// Generate() and ClearFirst() change the list it shows.
const LevelGenerator::Levels* LevelGenerator::GetLevels(int level) const {
  const auto found = level_generatedEntity_relations.find(level);
  return found == level_generatedEntity_relations.end() ? nullptr : &found->second;
}

const LevelGenerator::Levels* LevelGenerator::GetLevels() const {
  return GetLevels(CurrentLevelNumber());
}

engine::Ref<engine::SceneObject> LevelGenerator::GetLevel(int level) const {
  const Levels* levels = GetLevels(level);
  return levels && !levels->empty() ? levels->front() : engine::Ref<engine::SceneObject>();
}

engine::Ref<engine::SceneObject> LevelGenerator::GetLevel() const {
  return GetLevel(CurrentLevelNumber());
}

void LevelGenerator::Destroy(const engine::Ref<engine::SceneObject>& object) {
  // Through the collector, so that it forgets the object too.
  if (DefaultCollector* c = Collector()) c->Clear(GenerationObject(object));
  if (engine::SceneObject* alive = object.Get()) GetScene().Destroy(*alive);
}

void LevelGenerator::Clear() {
  Generator::Clear();
  for (const auto& entry : level_generatedEntity_relations) {
    for (const auto& object : entry.second)
      Destroy(object);
  }
  level_generatedEntity_relations.clear();
}

void LevelGenerator::Clear(const GenerationObject& object) {
  Generator::Clear(object);
  const auto* wanted = std::get_if<engine::Ref<engine::SceneObject>>(&object);
  // Other kinds of object, and refs without an id, stop here, since the map files only refs to
  // instantiated objects.
  if (!wanted || !wanted->Id()) return;
  for (auto& entry : level_generatedEntity_relations) {
    auto& objects = entry.second;
    if (const auto found = std::find(objects.begin(), objects.end(), *wanted);
        found != objects.end()) {
      objects.erase(found);
      Destroy(*wanted);
      return;
    }
  }
}

void LevelGenerator::Clear(int level) {
  const auto found = level_generatedEntity_relations.find(level);
  if (found == level_generatedEntity_relations.end()) return;
  // The list is moved out and its entry erased before any Destroy, so the map no longer names
  // these objects while they go, and GetLevels(level) returns nullptr afterwards.
  const Levels objects = std::move(found->second);
  level_generatedEntity_relations.erase(found);
  for (const auto& object : objects)
    Destroy(object);
}

bool LevelGenerator::ClearFirst(int level) {
  const auto found = level_generatedEntity_relations.find(level);
  if (found == level_generatedEntity_relations.end() || found->second.empty()) return false;
  // Copied because the erase below removes the element. With A and B filed, A is destroyed and B
  // becomes what GetLevel(level) returns.
  const engine::Ref<engine::SceneObject> first = found->second.front();
  found->second.erase(found->second.begin());
  Destroy(first);
  return true;
}

bool LevelGenerator::ClearFirst() {
  return ClearFirst(CurrentLevelNumber());
}

void LevelGenerator::ResetPosition() {
  engine::LogError("level generator '{}': ResetPosition is not implemented", Name());
}

void LevelGenerator::Initialize() {
  positioner = std::make_unique<LevelPositioner>();
  Generator::Initialize();
}

}  // namespace Hypercasual::Core
