/*
 * Owns the object tree and drives component hooks, physics steps, routines and destruction through
 * each frame. Objects and components are registered in a slot table, and the work lists hold ids
 * that are resolved just before use, so hooks may change the scene while a list is walked. Sync
 * compares a component's flags with its object's activity and delivers the hooks it is owed, while
 * Instantiate holds those back until the whole tree is built. Destroy only marks and queues;
 * FlushDestroyed runs the last hooks and frees memory at the end of the frame.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <utility>

#include "platform/log/Log.h"
#include "platform/resources/Device.h"
#include "platform/resources/Resources.h"
#include "platform/storage/SettingsStore.h"

namespace engine {
namespace {

Scene* g_current = nullptr;  // the engine's one current scene

// Generations are unique across scenes, so a handle kept from an old scene never resolves.
std::uint32_t NextGeneration() {
  static std::atomic<std::uint32_t> counter{0};
  std::uint32_t g = ++counter;
  // After 4294967295 the counter wraps to 0, which EntityId reads as none, so that value is
  // skipped.
  if (g == 0) g = ++counter;
  return g;
}

}  // namespace

std::size_t Scene::NextTypeSlot() {
  static std::atomic<std::size_t> counter{0};
  return counter++;
}

SceneEntity* detail::ResolveEntity(EntityId id) {
  return g_current ? g_current->Resolve(id) : nullptr;
}

SceneConfig::SceneConfig() = default;
SceneConfig::~SceneConfig() = default;
SceneConfig::SceneConfig(SceneConfig&&) noexcept = default;
SceneConfig& SceneConfig::operator=(SceneConfig&&) noexcept = default;

// The new scene becomes current and remembers the one before it, which the destructor makes
// current again. Scenes that overlap must therefore end in reverse order of creation.
Scene::Scene(SceneConfig config)
    : previous_(g_current),
      seed_(config.seed),
      presentation_(config.presentation),
      random_(config.seed),
      settings_(config.settings ? std::move(config.settings) : SettingsStore::InMemory()),
      resources_(std::make_unique<Resources>(config.assetsRoot.empty() ? Resources::DefaultRoot()
                                                                       : config.assetsRoot)),
      language_(config.language.empty() ? DeviceLanguage() : config.language) {
  slots_.emplace_back();  // index 0 is never handed out
  g_current = this;
}

Scene::~Scene() {
  // From here on Sync delivers nothing, so a component added by a hook during teardown gets no
  // OnCreate and, in turn, no OnDestroy.
  tearingDown_ = true;
  routines_.StopAll();
  // Everything gets its OnDisable and OnDestroy, as at any destruction; hooks may still destroy
  // or even create objects, so go on until nothing is left.
  for (int round = 0; round < 16 && !roots_.empty(); ++round) {
    while (!roots_.empty())
      DestroyNow(*roots_.front());
    routines_.StopAll();
  }
  roots_.clear();
  systems_.clear();
  knownSystems_.clear();
  // Restored last, so that handles still resolve against this scene while hooks run and the
  // systems are destroyed.
  g_current = previous_;
}

Scene* Scene::Current() {
  return g_current;
}

EntityId Scene::Register(SceneEntity& entity) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  // A reused index gets a fresh generation, which makes older ids stale: after slot 3 goes from
  // generation 7 to 12, the id {3, 7} no longer matches.
  slots_[index] = Slot{&entity, NextGeneration()};
  entity.id_ = EntityId{index, slots_[index].generation};
  return entity.id_;
}

void Scene::Unregister(SceneEntity& entity) {
  const EntityId id = entity.id_;
  // A second call for the same entity finds the slot cleared or reused and does nothing, so an
  // index is not put on the free list twice.
  if (id.index < slots_.size() && slots_[id.index].generation == id.generation) {
    slots_[id.index] = Slot{};
    freeSlots_.push_back(id.index);
  }
}

// Ids of objects destroyed since they were listed stay in the result, so the caller has to resolve
// each one.
std::vector<EntityId> Scene::TakeMovedObjects() {
  std::vector<EntityId> moved;
  moved.swap(movedObjects_);
  for (const EntityId id : moved) {
    if (auto* object = static_cast<SceneObject*>(Resolve(id))) object->transform_.listed_ = false;
  }
  return moved;
}

SceneEntity* Scene::Resolve(EntityId id) const {
  if (id.index == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.entity : nullptr;
}

// ---- objects ----

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  Register(ref);
  Adopt(std::move(object), parent, parent ? parent->ChildCount() : roots_.size());
  return ref;
}

SceneObject& Scene::Instantiate(const Template& tmpl, SceneObject* parent) {
  return InstantiateTree(tmpl, parent, nullptr);
}

SceneObject& Scene::Instantiate(const Template& tmpl, SceneObject* parent,
                                const glm::vec3& position, const glm::quat& rotation) {
  const Placement placement{position, rotation};
  return InstantiateTree(tmpl, parent, &placement);
}

// While instantiating_ is above 0, Attached parks new components in awaitingTree_ instead of
// syncing them. An Instantiate called by a builder takes the count from 2 back to 1 and returns
// early, leaving its components to the outermost call.
SceneObject& Scene::InstantiateTree(const Template& tmpl, SceneObject* parent,
                                    const Placement* placement) {
  ++instantiating_;
  SceneObject& root = CreateObject(tmpl.Name(), parent);
  try {
    tmpl.Build(root);
  } catch (const std::exception& e) {
    // What was built before the exception is kept: the root is still placed and returned, and its
    // components still get their hooks.
    LogError("building '{}' failed: {}", tmpl.Name(), e.what());
  }
  // Placed before any hook runs, so that the hooks see where the tree stands.
  if (placement)
    root.GetTransform().SetPositionAndRotation(placement->position, placement->rotation);
  if (--instantiating_ > 0) return root;

  // The whole tree exists: deliver its creation hooks, parents before children, then those of
  // anything the builders created elsewhere.
  std::vector<EntityId> order;
  CollectTree(root, order);
  // Emptied before any hook runs, since a hook may call Instantiate again and fill the list anew.
  const auto pending = std::exchange(awaitingTree_, {});
  const std::unordered_set<EntityId> waiting(pending.begin(), pending.end());
  const std::unordered_set<EntityId> inTree(order.begin(), order.end());
  // With tree order A, B and pending B, A, X, the hooks go to A, B, then X.
  for (const EntityId id : pending) {
    if (!inTree.contains(id)) order.push_back(id);
  }
  for (const EntityId id : order) {
    if (!waiting.contains(id)) continue;
    if (auto* c = static_cast<Component*>(Resolve(id))) {
      c->awaitingTree_ = false;
      Sync(*c);
    }
  }
  return root;
}

// The object stays alive and its references valid until FlushDestroyed; a repeated call finds the
// mark and queues nothing.
void Scene::Destroy(SceneObject& object) {
  if (object.destroyMarked_) return;
  object.destroyMarked_ = true;
  destroyQueue_.push_back(object.Id());
}

void Scene::Destroy(SceneObject& object, float delaySeconds) {
  if (delaySeconds <= 0) {
    Destroy(object);
    return;
  }
  // The object is not marked until it falls due. A delay of 2 at game time 10 is picked up by the
  // flush of the first frame that reaches 12.
  delayedDestroys_.push_back({object.Id(), clock_.GameTime() + delaySeconds});
}

void Scene::Destroy(Component& component) {
  if (component.destroyMarked_) return;
  component.destroyMarked_ = true;
  component.Object().ForgetLookups();
  destroyQueue_.push_back(component.Id());
}

SceneObject* Scene::Find(std::string_view name, bool includeInactive) const {
  std::vector<const SceneObject*> stack;
  // Roots and children are pushed in reverse so that the first is popped first, which gives parent
  // before children and siblings in order. An inactive object that is skipped takes its whole
  // subtree with it, while one pending destruction is passed over but its children are still
  // searched.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
    stack.push_back(it->get());
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->ActiveSelf()) continue;
    if (o->Name() == name && !o->PendingDestroy()) return const_cast<SceneObject*>(o);
    for (std::size_t i = o->ChildCount(); i-- > 0;)
      stack.push_back(&o->Child(i));
  }
  return nullptr;
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject& object) {
  return object.parent_ ? object.parent_->children_ : roots_;
}

// The object must be in its sibling list, since the search result is used unchecked. The
// ancestors' count is lowered while parent_ is still set, mirroring Adopt, which raises it after
// setting parent_.
std::unique_ptr<SceneObject> Scene::Detach(SceneObject& object) {
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& o) { return o.get() == &object; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  ++structureVersion_;
  ++activityVersion_;
  ++placementEpoch_;
  object.transform_.CountInAncestors(-1);
  object.parent_ = nullptr;
  return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent, std::size_t index) {
  ++structureVersion_;
  ++activityVersion_;
  ++placementEpoch_;
  object->parent_ = parent;
  object->transform_.CountInAncestors(+1);
  if (object->transform_.watchedBelow_ != 0) object->transform_.ListMoved();
  auto& siblings = parent ? parent->children_ : roots_;
  // An index past the end appends: 9 among 3 siblings becomes 3.
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

void Scene::CollectTree(SceneObject& root, std::vector<EntityId>& components) const {
  for (const auto& c : root.components_)
    components.push_back(c->Id());
  for (const auto& child : root.children_)
    CollectTree(*child, components);
}

// ---- component life ----

void Scene::Attached(Component& component, unsigned hooks) {
  Register(component);
  component.hooks_ = hooks;
  if (hooks & detail::kHookFixedStep) fixedStepHooks_.push_back(component.Id());
  if (hooks & detail::kHookUpdate) updateHooks_.push_back(component.Id());
  if (hooks & detail::kHookLateUpdate) lateUpdateHooks_.push_back(component.Id());
  if (instantiating_ > 0) {
    component.awaitingTree_ = true;
    awaitingTree_.push_back(component.Id());
    return;
  }
  Sync(component);
}

// Safe to repeat: with nothing changed since the last call, no hook is delivered. OnCreate needs
// only an active object, so a disabled component is created but gets neither OnEnable nor a place
// in the start queue until it is enabled. Each flag is set before its hook runs, so a hook that
// leads back into Sync does not receive the same call twice.
void Scene::Sync(Component& c) {
  if (c.destroyMarked_ || c.awaitingTree_ || tearingDown_) return;
  SceneObject& object = c.Object();
  if (object.PendingDestroy() && !c.enableDelivered_ && !c.created_) return;
  if (!object.ActiveInHierarchy()) {
    if (c.enableDelivered_) {
      c.enableDelivered_ = false;
      c.OnDisable();
    }
    return;
  }
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
    if (c.destroyMarked_) return;
  }
  // Activity is read again because OnCreate may have deactivated the object.
  const bool wanted = c.enabled_ && object.ActiveInHierarchy();
  if (wanted && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    c.OnEnable();
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(c.Id());
    }
  } else if (!wanted && c.enableDelivered_) {
    c.enableDelivered_ = false;
    c.OnDisable();
  }
}

void Scene::SyncTree(SceneObject& root) {
  std::vector<EntityId> components;
  CollectTree(root, components);
  for (const EntityId id : components) {
    auto* c = static_cast<Component*>(Resolve(id));
    if (!c) continue;
    Sync(*c);
    // Tests the object and not enabled_, so a disabled component on an active object keeps its
    // routines.
    if (!c->Object().ActiveInHierarchy()) routines_.StopOwnedBy(id);
  }
}

void Scene::RunStarts() {
  // The size is read on every turn, so components queued by an OnStart hook are started in this
  // same loop.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    const EntityId id = startQueue_[i];
    auto* c = static_cast<Component*>(Resolve(id));
    if (!c) continue;
    // Cleared even when the start is skipped below, so that the next OnEnable can queue the
    // component again.
    c->startQueued_ = false;
    if (c->started_ || c->destroyMarked_ || !c->IsActiveAndEnabled()) continue;
    c->started_ = true;
    c->OnStart();
  }
  startQueue_.clear();
}

void Scene::RunHook(std::vector<EntityId>& list, void (Component::*hook)()) {
  // Components attached by these hooks are appended beyond count and wait for the next run. The
  // lists shrink only in FlushDestroyed, so the indices hold throughout.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto* c = static_cast<Component*>(Resolve(list[i]));
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    (c->*hook)();
  }
}

// ---- the frame ----

void Scene::Frame(double realDeltaSeconds) {
  clock_.BeginFrame(realDeltaSeconds);
  RunStarts();
  PhysicsSteps();
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->DeliverInput();
  RunHook(updateHooks_, &Component::OnUpdate);
  routines_.Resume(RoutineScheduler::Stage::Frame);
  RunHook(lateUpdateHooks_, &Component::OnLateUpdate);
  for (std::size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->Draw();
  routines_.Resume(RoutineScheduler::Stage::EndOfFrame);
  FlushDestroyed();
}

float Scene::PhysicsStepFraction() const {
  const double fraction = physicsAccumulator_ / clock_.PhysicsStep();
  // The tolerance in PhysicsSteps can leave the accumulator a hair below zero, which the clamp
  // brings back to 0. With a step of 0.02 and 0.005 left over, the result is 0.25.
  return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

void Scene::PhysicsSteps() {
  const double step = clock_.PhysicsStep();
  physicsAccumulator_ += clock_.FrameDeltaTime();
  // With a step of 0.02, 0.01 carried over and a frame of 0.035, two steps run and 0.005 remains.
  // The tolerance keeps rounding in the sum from putting off a step that is due.
  while (physicsAccumulator_ + 1e-9 >= step) {
    physicsAccumulator_ -= step;
    clock_.BeginPhysicsStep();
    RunHook(fixedStepHooks_, &Component::OnFixedStep);
    // Has to stay between the OnFixedStep hooks and the systems: a wait begun in OnFixedStep
    // carries the lower number and ends in this step, one begun in a contact hook does not.
    routines_.BeginSimulation();
    for (std::size_t i = 0; i < systems_.size(); ++i) {
      systems_[i]->PhysicsStep(static_cast<float>(step));
    }
    routines_.Resume(RoutineScheduler::Stage::PhysicsStep);
    clock_.EndPhysicsStep();
  }
}

void Scene::Quit() {
  if (quitting_) return;
  // Set before the hooks run, so that a hook calling Quit does not start a second delivery.
  quitting_ = true;
  std::vector<EntityId> components;
  for (const auto& root : roots_)
    CollectTree(*root, components);
  for (const EntityId id : components) {
    auto* c = static_cast<Component*>(Resolve(id));
    if (c && c->created_ && c->Object().ActiveInHierarchy()) c->OnApplicationQuit();
  }
}

// ---- destruction ----

void Scene::FlushDestroyed() {
  // Delayed destructions that are due join the queue first and are carried out in this same flush.
  const double now = clock_.GameTime();
  for (std::size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].dueTime <= now + 1e-9) {
      const EntityId id = delayedDestroys_[i].object;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (auto* o = static_cast<SceneObject*>(Resolve(id))) Destroy(*o);
    } else {
      ++i;
    }
  }
  if (destroyQueue_.empty()) return;
  // Hooks of what is destroyed may destroy more; bounded so a hook that always does cannot hang.
  for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const EntityId id : queue) {
      SceneEntity* entity = Resolve(id);
      // When a parent and its child are both queued, destroying the parent has already released
      // the child, whose id then resolves to nothing.
      if (!entity) continue;
      if (auto* object = dynamic_cast<SceneObject*>(entity)) {
        DestroyNow(*object);
        continue;
      }
      auto& c = static_cast<Component&>(*entity);
      if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.OnDisable();
      }
      routines_.StopOwnedBy(id);
      if (c.created_) c.OnDestroy();
      // The id is withdrawn before the erase below frees the component, so no handle can resolve
      // to freed memory. The owner is fetched beforehand for the same reason, as c is gone after
      // the erase.
      Unregister(c);
      SceneObject& owner = c.Object();
      std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == &c; });
      owner.ForgetLookups();
    }
  }
  const auto gone = [&](const EntityId& id) { return Resolve(id) == nullptr; };
  std::erase_if(fixedStepHooks_, gone);
  std::erase_if(updateHooks_, gone);
  std::erase_if(lateUpdateHooks_, gone);
}

void Scene::DestroyNow(SceneObject& object) {
  // The destructor comes here without calling Destroy, so the mark is set here too; a hook that
  // destroys this object again then queues nothing.
  object.destroyMarked_ = true;
  std::vector<EntityId> components;
  CollectTree(object, components);
  // Two passes, so that OnDisable has gone to the whole tree before the first OnDestroy runs.
  for (const EntityId id : components) {
    auto* c = static_cast<Component*>(Resolve(id));
    if (c && c->enableDelivered_) {
      c->enableDelivered_ = false;
      c->OnDisable();
    }
  }
  for (const EntityId id : components) {
    auto* c = static_cast<Component*>(Resolve(id));
    if (!c) continue;
    routines_.StopOwnedBy(id);
    if (c->created_) {
      c->created_ = false;
      c->OnDestroy();
    }
  }
  if (!Resolve(object.Id())) return;
  ReleaseTree(Detach(object));
}

// Every id in the tree is withdrawn before anything is freed, so a destructor that looks up a Ref
// into the tree gets nullptr.
void Scene::ReleaseTree(std::unique_ptr<SceneObject> object) {
  std::vector<SceneObject*> stack{object.get()};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_)
      Unregister(*c);
    Unregister(*o);
    for (const auto& child : o->children_)
      stack.push_back(child.get());
  }
  // Components and children are freed with the object; no hook runs any more.
}

}  // namespace engine
