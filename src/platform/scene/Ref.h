#pragma once
// Weak handles to scene objects and components: an index and a generation, checked on every use.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

class Scene;

struct EntityId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 means none

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const EntityId&, const EntityId&) = default;
};

// Base of everything a handle can point at. Only the scene hands out ids.
class SceneEntity {
 public:
  SceneEntity() = default;
  SceneEntity(const SceneEntity&) = delete;
  SceneEntity& operator=(const SceneEntity&) = delete;
  virtual ~SceneEntity() = default;

  EntityId Id() const { return id_; }

 private:
  friend class Scene;
  EntityId id_;
};

namespace detail {
// Looks the id up in the current scene; nullptr once the target is gone.
SceneEntity* ResolveEntity(EntityId id);
}  // namespace detail

// Reads as none once its target has been destroyed (at the end of the frame it was destroyed in).
// A raw pointer taken from Get() is valid only within the current call.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
  Ref(T* target)
      : id_(target ? target->Id() : EntityId{}) {}  // NOLINT(google-explicit-constructor)
  Ref(T& target) : id_(target.Id()) {}              // NOLINT(google-explicit-constructor)
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
      : id_(other.Id()) {}  // NOLINT(google-explicit-constructor)

  T* Get() const {
    if (!id_) return nullptr;
    return static_cast<T*>(detail::ResolveEntity(id_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  EntityId Id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  EntityId id_;
};

}  // namespace engine

template <>
struct std::hash<engine::EntityId> {
  std::size_t operator()(const engine::EntityId& id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.index} << 32) | id.generation);
  }
};
