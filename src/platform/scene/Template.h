#pragma once
// A named, reusable description of an object tree. Copies share one identity, so a template can
// key a map; instantiating one builds the tree under a parent at a position and rotation.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class SceneObject;

class Template {
 public:
  // Fills in the root object (its components, children, local scale) that the scene created.
  using Builder = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Builder build)
      : definition_(
            std::make_shared<const Definition>(Definition{std::move(name), std::move(build)})) {}

  explicit operator bool() const { return definition_ != nullptr; }
  const std::string& Name() const;
  void Build(SceneObject& root) const;

  friend bool operator==(const Template& a, const Template& b) {
    return a.definition_ == b.definition_;
  }
  std::size_t Hash() const { return std::hash<const void*>{}(definition_.get()); }

 private:
  struct Definition {
    std::string name;
    Builder build;
  };
  std::shared_ptr<const Definition> definition_;
};

}  // namespace engine

template <>
struct std::hash<engine::Template> {
  std::size_t operator()(const engine::Template& t) const noexcept { return t.Hash(); }
};
