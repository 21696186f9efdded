#pragma once
// The scene: a forest of scene objects, the registry behind every handle, the clocks, the shared
// random generator, the routines, and the frame.
//
// One frame (Frame()), in this order:
//   1. OnStart of every component that became active and enabled since the last frame, in that
//      order; components created by these hooks get theirs in the same step, after the others.
//   2. The physics steps due (fixed step of game time, accumulated). Each: OnFixedStep hooks, the
//      systems' physics step (simulation, then the trigger and contact hooks it found), then the
//      routines waiting for a physics step whose wait began before that simulation (one begun in
//      the step's own trigger or contact hooks waits for the next step).
//   3. The systems' input delivery (pointer and touch events to controls and panels).
//   4. OnUpdate hooks, then routines waiting for a frame, for game or real seconds, or for a
//      condition (a wait begun in a frame is never over in that same frame).
//   5. OnLateUpdate hooks.
//   6. The systems' drawing.
//   7. Routines waiting for the end of the frame.
//   8. Destruction of everything destroyed during the frame (OnDisable, OnDestroy, then freed).
// Per-frame and per-step hooks reach only components whose OnStart has run.
//
// Only one scene is current at a time (the newest one alive); handles resolve against it.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Random.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Time.h"

namespace engine {

class SettingsStore;
class Resources;

// An engine service that takes part in the frame (physics, input, drawing).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void PhysicsStep(float /*seconds*/) {}
  virtual void DeliverInput() {}
  virtual void Draw() {}
};

struct SceneConfig {
  SceneConfig();
  ~SceneConfig();
  SceneConfig(SceneConfig&&) noexcept;
  SceneConfig& operator=(SceneConfig&&) noexcept;

  std::unique_ptr<SettingsStore> settings;  // in memory when not given
  std::filesystem::path assetsRoot;         // the default assets folder when empty
  std::string language;                     // the device's when empty
  std::int32_t seed = 0;
  // Off where nothing is shown or heard (a headless run): work that only looks or sounds may be
  // skipped, and nothing that decides the game may depend on it.
  bool presentation = true;
};

class Scene {
 public:
  explicit Scene(SceneConfig config = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current();

  // Objects.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Template& tmpl, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const Template& tmpl, SceneObject* parent, const glm::vec3& position,
                           const glm::quat& rotation);
  // Takes effect at the end of the frame (or after the delay in game seconds).
  void Destroy(SceneObject& object);
  void Destroy(SceneObject& object, float delaySeconds);
  void Destroy(Component& component);

  std::size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(std::size_t index) const { return *roots_.at(index); }
  // The first object with the name, depth first over the roots; active ones only unless asked.
  SceneObject* Find(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : roots_) {
      for (T* t : root->GetComponentsInChildren<T>(includeInactive))
        found.push_back(t);
    }
    return found;
  }

  // The frame.
  void Frame(double realDeltaSeconds);
  // How far game time has run past the last physics step, as a fraction of a step in [0, 1]:
  // what drawing needs to show interpolated bodies between their last two steps.
  float PhysicsStepFraction() const;
  // Delivers OnApplicationQuit once, to every created component of an active object.
  void Quit();
  bool Quitting() const { return quitting_; }

  // Services.
  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  RandomGenerator& GetRandom() { return random_; }
  // The seed the scene was made with, for services that draw from a generator of their own.
  std::int32_t Seed() const { return seed_; }
  bool Presentation() const { return presentation_; }
  RoutineScheduler& Routines() { return routines_; }
  SettingsStore& Settings() { return *settings_; }
  const Resources& Assets() const { return *resources_; }
  const std::string& Language() const { return language_; }
  void SetLanguage(std::string language) { language_ = std::move(language); }

  template <class S, class... Args>
  S& AddSystem(Args&&... args) {
    auto system = std::make_unique<S>(std::forward<Args>(args)...);
    S& ref = *system;
    systems_.push_back(std::move(system));
    knownSystems_.clear();
    return ref;
  }
  // The first system that is an S. Systems are asked for many times a frame and added seldom, so
  // each answer is kept until a system is added.
  template <class S>
  S* GetSystem() const {
    const std::type_info& asked = typeid(S);
    for (const KnownSystem& known : knownSystems_) {
      if (known.type == &asked) return static_cast<S*>(known.system);
    }
    S* found = nullptr;
    for (const auto& s : systems_) {
      if ((found = dynamic_cast<S*>(s.get()))) break;
    }
    knownSystems_.push_back({&asked, found});
    return found;
  }

  // Per-type state of the scene-singleton rule, kept with the scene so that each run (and each
  // test) starts clean.
  template <class State>
  State& SingletonState() {
    auto& slot = SlotIn(singletonStates_, TypeSlot<State>());
    if (!slot) slot = std::make_shared<State>();
    return *static_cast<State*>(slot.get());
  }

  // The active, enabled components of type T, for the systems that serve them (T keeps it in
  // its OnEnable and OnDisable).
  template <class T>
  ComponentRegistry<T>& Registry() {
    auto& slot = SlotIn(registries_, TypeSlot<T>());
    if (!slot) slot = std::make_shared<ComponentRegistry<T>>();
    return *static_cast<ComponentRegistry<T>*>(slot.get());
  }
  template <class T>
  const ComponentRegistry<T>& Registry() const {
    static const ComponentRegistry<T> none;
    const std::size_t index = TypeSlot<T>();
    const void* kept = index < registries_.size() ? registries_[index].get() : nullptr;
    return kept ? *static_cast<const ComponentRegistry<T>*>(kept) : none;
  }

  SceneEntity* Resolve(EntityId id) const;

  // Changes whenever an object changes place in the tree (created, reparented, reordered among
  // its siblings, destroyed) or gains a component: an order worked out from the tree holds while
  // it stays.
  std::uint64_t StructureVersion() const { return structureVersion_; }

  // The watched objects (Transform::Watch) whose world placement or layer may have changed since
  // the last call, each once, in the order they changed; emptied by the call.
  std::vector<EntityId> TakeMovedObjects();

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Component;

  // Per-type state is asked for many times a frame: each type gets a small number of its own,
  // once per process, that indexes the scene's tables instead of hashing the type's name.
  static std::size_t NextTypeSlot();
  template <class T>
  static std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
  }
  static std::shared_ptr<void>& SlotIn(std::vector<std::shared_ptr<void>>& table,
                                       std::size_t index) {
    if (index >= table.size()) table.resize(index + 1);
    return table[index];
  }

  struct Slot {
    SceneEntity* entity = nullptr;  // owned by the tree; cleared before it is freed
    std::uint32_t generation = 0;
  };

  struct Placement {
    glm::vec3 position;
    glm::quat rotation;
  };
  SceneObject& InstantiateTree(const Template& tmpl, SceneObject* parent,
                               const Placement* placement);
  EntityId Register(SceneEntity& entity);
  void Unregister(SceneEntity& entity);

  // Component life.
  void Attached(Component& component, unsigned hooks);
  void Sync(Component& component);
  void SyncTree(SceneObject& root);
  void RunStarts();
  void RunHook(std::vector<EntityId>& list, void (Component::*hook)());
  void PhysicsSteps();
  void FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void ReleaseTree(std::unique_ptr<SceneObject> object);
  void CollectTree(SceneObject& root, std::vector<EntityId>& components) const;
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  void Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, std::size_t index);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);

  Scene* previous_;
  std::int32_t seed_;
  bool presentation_;
  Clock clock_;
  RandomGenerator random_;
  RoutineScheduler routines_{clock_};
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<Resources> resources_;
  std::string language_;
  std::vector<std::unique_ptr<SceneSystem>> systems_;
  struct KnownSystem {
    const std::type_info* type;
    void* system;  // the S* GetSystem<S> found, or none
  };
  mutable std::vector<KnownSystem> knownSystems_;
  std::vector<std::shared_ptr<void>> singletonStates_;  // by TypeSlot
  std::vector<std::shared_ptr<void>> registries_;       // by TypeSlot

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::unique_ptr<SceneObject>> roots_;

  std::vector<EntityId> startQueue_;
  std::vector<EntityId> fixedStepHooks_;
  std::vector<EntityId> updateHooks_;
  std::vector<EntityId> lateUpdateHooks_;
  std::vector<EntityId> destroyQueue_;  // objects and components, in the order destroyed
  struct DelayedDestroy {
    EntityId object;
    double dueTime;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<EntityId> awaitingTree_;
  std::vector<EntityId> movedObjects_;
  std::uint64_t structureVersion_ = 0;
  // Changes with every change of an object's own activity and of a parent (an object's kept
  // ActiveInHierarchy holds while it stays).
  std::uint64_t activityVersion_ = 0;
  // Changes with every move of any object and every change of a parent (Transform's kept
  // world placements hold without a look at the parents while it stays).
  std::uint64_t placementEpoch_ = 1;
  int instantiating_ = 0;
  double physicsAccumulator_ = 0;
  bool quitting_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
