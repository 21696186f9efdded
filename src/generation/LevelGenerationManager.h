#pragma once
// The level pipeline: one provider turns level numbers into level templates, one generator makes
// and keeps the level objects. One manager per run, reached through Instance(); it is moved to
// the scene root and kept across scene loads, and a second one is destroyed.
//
// When created: finds its generator, registers, adds the scene-placed test level (if any of its
// children is active, every level number then plays a copy of it, and the placed one is switched
// off), then initialises the provider (selector seeded afresh) and the generator.
//
// GenerateLevel() is the manager's own, event-free generation that returns the level object; it
// cannot be called Generate() because the generation interface's Generate() (which raises
// OnBeforeGenerate and OnGenerate) returns nothing. "The current level" is always the level
// manager's level number at the moment of the call. Delayed operations run as routines on the
// manager and are dropped if it goes first.

#include <optional>

#include "generation/GenerationManagerBase.h"
#include "generation/LevelGenerator.h"
#include "generation/LevelProvider.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

class LevelGenerationManager : public GenerationManagerBase<Hypercasual::Core::LevelProvider,
                                                            Hypercasual::Core::LevelGenerator> {
 public:
  using Levels = Hypercasual::Core::LevelGenerator::Levels;

  // The registered manager; nullptr when there is none. Valid within the call.
  static LevelGenerationManager* Instance();

  // A level placed in the scene for testing, with the template it was made from (copies are
  // made from the template, as a scene object cannot be copied). Set before creation.
  void SetSceneLevel(engine::SceneObject* placed, engine::Template madeFrom);
  engine::SceneObject* SceneLevel() const { return sceneLevel.Get(); }

  // The provider's template for the current / given level number; none without a provider.
  engine::Template GetTemplate();
  engine::Template GetTemplate(int level);
  // Makes the level object for the current / given level number, raising no generation events.
  engine::Ref<engine::SceneObject> GenerateLevel();
  engine::Ref<engine::SceneObject> GenerateLevel(int level);

  // See LevelGenerator; none without a generator.
  const Levels* GetLevels() const;
  const Levels* GetLevels(int level) const;
  engine::Ref<engine::SceneObject> GetLevel() const;
  engine::Ref<engine::SceneObject> GetLevel(int level) const;
  template <class T>
  T* GetLevel() const {
    engine::SceneObject* object = GetLevel().Get();
    return object ? object->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetLevel(int level) const {
    engine::SceneObject* object = GetLevel(level).Get();
    return object ? object->GetComponent<T>() : nullptr;
  }

  // Clear() (everything), Clear(float seconds) and Clear(object) come from the base.
  using GenerationManagerBase::Clear;
  void Clear(int level);
  void Clear(float seconds, int level);
  bool ClearFirst(int level);
  bool ClearFirst();
  // After `seconds` of game time, for the level that is current then.
  void ClearFirst(float seconds);
  void ClearFirst(float seconds, int level);

  // The last collected level object while it exists, else the manager itself.
  engine::Transform* EndPoint() override;
  // Unsupported for levels (both steps log an error); kept for the shape of the pipeline.
  void ResetGeneration();

  void OnCreate() override;

 private:
  engine::Routine ClearAfter(float seconds, int level);
  engine::Routine ClearFirstAfter(float seconds, std::optional<int> level);

  engine::Ref<engine::SceneObject> sceneLevel;
  engine::Template sceneLevelTemplate;
};
