#pragma once
// Makes level objects: instantiates a level template, tags it with its level number (LevelInfo),
// has the positioner chain it after the previous level, and keeps it by level number and in the
// collector until it is cleared. Clearing destroys, which takes effect at the end of the frame.

#include <map>
#include <optional>
#include <vector>

#include "generation/DefaultCollector.h"
#include "generation/DoublePointInterval.h"
#include "generation/Generator.h"
#include "generation/LevelPositioner.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace Hypercasual::Core {

class LevelGenerator : public Generator<LevelGenerator, DefaultCollector, LevelPositioner,
                                        engine::Ref<engine::SceneObject>, engine::Template> {
 public:
  using LevelPositioner = Hypercasual::Core::LevelPositioner;
  using Levels = std::vector<engine::Ref<engine::SceneObject>>;

  // For the current level number.
  engine::Ref<engine::SceneObject> Generate(const engine::Template& level) override;
  // The new level object, active, carrying a LevelInfo with `level` from its creation hooks on.
  // Nothing for an empty template, or before Initialize().
  engine::Ref<engine::SceneObject> Generate(const engine::Template& tmpl, int level);

  // The level objects generated for a level number, oldest first; nullptr when there are none.
  const Levels* GetLevels(int level) const;
  const Levels* GetLevels() const;
  // The first of them; none when there is none.
  engine::Ref<engine::SceneObject> GetLevel(int level) const;
  engine::Ref<engine::SceneObject> GetLevel() const;
  // That object's T; nullptr when there is none. Valid within the call.
  template <class T>
  T* GetLevel(int level) const {
    engine::SceneObject* object = GetLevel(level).Get();
    return object ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetLevel() const {
    engine::SceneObject* object = GetLevel().Get();
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Every level object of every number.
  void Clear() override;
  // One collected object, wherever it is recorded.
  void Clear(const GenerationObject& object) override;
  // Every object of one level number.
  virtual void Clear(int level);
  // Destroys the first object of the level number; false when it has none. The (possibly empty)
  // list stays.
  bool ClearFirst(int level);
  bool ClearFirst();
  // Not supported for levels: logged, nothing changes.
  void ResetPosition() override;
  // A new positioner, then the base initialisation.
  void Initialize() override;

  // The interval of the most recent level; it survives clearing, so the next level still
  // attaches to it within the frame.
  const std::optional<DoublePointInterval>& LastGeneratedEntity() const {
    return lastGeneratedEntity;
  }

 private:
  friend LevelPositioner;  // records the interval it placed

  void Destroy(const engine::Ref<engine::SceneObject>& object);

  std::map<int, Levels> level_generatedEntity_relations;
  std::optional<DoublePointInterval> lastGeneratedEntity;
};

}  // namespace Hypercasual::Core
