#pragma once
// Behaviour attached to a scene object. Owned by its object; reached elsewhere through Ref<T>.
//
// Hooks, all optional, each called only while the component's object is active in the hierarchy
// (and, but for OnCreate, OnDestroy and OnApplicationQuit, while the component is enabled):
//   OnCreate      once, when the component exists and its object is first active; for an
//                 instantiated tree, once the whole tree exists, parents before children.
//   OnEnable      each time it becomes active and enabled (after OnCreate).
//   OnStart       once, at the start of the first frame in which it is active and enabled.
//   OnFixedStep   every physics step, before the simulation.
//   OnTriggerEnter / OnTriggerExit / OnContactBegin   after the physics step that found them.
//                 Their arguments live only for the call.
//   OnUpdate      every frame; OnLateUpdate after every component's OnUpdate.
//   OnDisable     each time it stops being active and enabled, and before it is destroyed.
//   OnDestroy     when it is destroyed (at the end of the frame), if OnCreate ran.
//   OnApplicationQuit   when the program quits, before anything is destroyed.
// The hooks are public so that the scene can tell which ones a type overrides: a component pays
// only for the per-frame and per-step hooks it has. Game code never calls them.

#include <string>

#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace engine {

class Collider;
struct Contact;
class SceneObject;
class Scene;
class Transform;

namespace detail {
enum HookBits : unsigned {
  kHookFixedStep = 1u << 0,
  kHookUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
};
}  // namespace detail

class Component : public SceneEntity {
 public:
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  Transform& GetTransform() const;
  Scene& GetScene() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  // True from the moment Destroy() is called on it or its object.
  bool PendingDestroy() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine that belongs to this component; it runs at once until its first wait.
  // Refused, with a log line, while the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnContactBegin(const Contact& /*contact*/) {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

 private:
  friend class Scene;
  friend class SceneObject;

  SceneObject* object_ = nullptr;  // set by the scene before any hook; the object owns us
  unsigned hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;          // OnCreate ran
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyMarked_ = false;
  bool awaitingTree_ = false;  // added while its tree is being instantiated
};

namespace detail {
// Which of the per-frame and per-step hooks T overrides.
template <class T>
constexpr unsigned HooksOf() {
  unsigned bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::OnFixedStep), void (Component::*)()>)
    bits |= kHookFixedStep;
  if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) bits |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>)
    bits |= kHookLateUpdate;
  return bits;
}
}  // namespace detail

}  // namespace engine
