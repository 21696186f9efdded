#pragma once
// The net under a hoop's rim: a tapering tube of cloth pinned round its top, both sides drawn,
// with a trigger volume inside it through which the balls touch it, and one of its materials
// drawn per level and place.
//
// Fields read from the hoop's description (all optional): netDepth and netBottomRadius (as parts
// of the rim's radius), netColumns, netRows, netColors (a list of colours, one material each).

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/Lazy.h"

#include "platform/render/Color.h"

namespace engine {
class Material;
class Mesh;
class SceneObject;
}  // namespace engine

namespace content {

class HoopNet {
 public:
  static HoopNet Read(const nlohmann::json& description, float rimRadius);

  // A net of its own (the cloth bends its mesh) under `rim`, whose centre is the rim's.
  void AddTo(engine::SceneObject& rim) const;

  const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return materials; }
  // The mesh every net of this hoop starts from; its first `columns` vertices of each side are the
  // top ring.
  const std::shared_ptr<const engine::Mesh>& Prototype() const { return shape.Get().prototype; }

 private:
  struct Shape {
    std::shared_ptr<const engine::Mesh> prototype;
    std::vector<std::uint32_t> pinned;
  };
  // Built for the first net hung, not when the hoop is read.
  Lazy<Shape> shape;
  std::vector<std::shared_ptr<engine::Material>> materials;
  float topRadius = 0.0f;
  float depth = 0.0f;
};

}  // namespace content
