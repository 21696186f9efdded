#pragma once
// The rule by which a manager component exists once, is reached through a static Instance(), and
// survives scene changes. The "static" state lives with the current scene, so every run (and
// every test scene) starts with none registered.

#include "platform/scene/Scene.h"

namespace detail {

template <class T>
struct EmbeddedSingletonState {
  engine::Ref<T> instance;
};

template <class T>
struct SceneSingletonState {
  bool hasWrapper = false;
  bool shuttingDown = false;
};

}  // namespace detail

// Performs the registration of one creator. Used directly by components that derive from another
// base; every such component builds a new wrapper, so a second one is destroyed.
template <class T>
class SceneSingletonEmbedded {
 public:
  explicit SceneSingletonEmbedded(T* creator) {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    auto& registered = scene->SingletonState<detail::EmbeddedSingletonState<T>>().instance;
    if (!registered) {
      registered = creator;
      if (creator) {
        engine::SceneObject& object = creator->Object();
        object.SetParent(nullptr);
        object.SetPersistent(true);
      }
    } else if (creator && registered.Get() != creator) {
      scene->Destroy(creator->Object());
    }
  }

  // The registered instance; nullptr once it is destroyed.
  T* Instance() const {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->SingletonState<detail::EmbeddedSingletonState<T>>().instance.Get()
                 : nullptr;
  }
};

template <class T>
class SceneSingleton : public engine::Component {
 public:
  // The registered T. Before any T registered itself, the first active T in the scene is found
  // and registered, so managers can be used before their own creation handler ran. nullptr when
  // there is none (then a T created later still registers).
  static T* Instance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    auto& state = Shared(*scene);
    if (!state.hasWrapper && !state.shuttingDown) {
      T* found = scene->FindFirst<T>();
      if (!found) return nullptr;
      SceneSingletonEmbedded<T> registration(found);
      state.hasWrapper = true;
    }
    return SceneSingletonEmbedded<T>(nullptr).Instance();
  }

  // Overrides call this first.
  void OnCreate() override {
    auto& state = Shared(GetScene());
    if (state.hasWrapper) return;  // a later T is neither registered nor destroyed
    SceneSingletonEmbedded<T> registration(static_cast<T*>(this));
    state.hasWrapper = true;
  }
  void OnApplicationQuit() override { Shared(GetScene()).shuttingDown = true; }
  void OnDestroy() override { Shared(GetScene()).shuttingDown = true; }

 protected:
  SceneSingleton() = default;

 private:
  static detail::SceneSingletonState<T>& Shared(engine::Scene& scene) {
    return scene.SingletonState<detail::SceneSingletonState<T>>();
  }
};
