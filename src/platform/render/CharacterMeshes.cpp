/*
 * Returns a factory that gives a joint its visible shape: it builds a primitive mesh and hangs it
 * on a new child object. The two materials are made once per CharacterMeshes call and captured by
 * shared pointer, so all joints built by that factory share them, and they outlive the call.
 */
#include "platform/render/CharacterMeshes.h"

#include <algorithm>
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Scene.h"

namespace engine {

CharacterMeshFactory CharacterMeshes(const Color& clothes, const Color& skin) {
  auto clothesMaterial = Material::Create(Shader::Lit, clothes, "Character Clothes");
  auto skinMaterial = Material::Create(Shader::Lit, skin, "Character Skin");
  return [clothesMaterial, skinMaterial](SceneObject& joint, const JointShape& shape) {
    // A case-sensitive substring match: "LeftHand" gets skin, and so would any longer name
    // containing "Hand".
    const bool skinPart = shape.part.find("Head") != std::string::npos ||
                          shape.part.find("Hand") != std::string::npos;
    std::shared_ptr<Mesh> mesh;
    switch (shape.kind) {
      case JointShape::Kind::Box:
        mesh = Primitives::Box(shape.size);
        break;
      case JointShape::Kind::Sphere:
        mesh = Primitives::Sphere(shape.size.x * 0.5f, 12, 8);
        break;
      case JointShape::Kind::Capsule: {
        const float radius = shape.size.x * 0.5f;
        // The height is never below the diameter: a size of 0.4 by 0.3 gives radius 0.2 and height
        // 0.4.
        mesh = Primitives::Capsule(radius, std::max(shape.size.y, 2.0f * radius), 10);
        break;
      }
    }
    // A child of its own, so the shape's centre can sit off the joint's pivot.
    auto& look = joint.GetScene().CreateObject(shape.part + " Mesh", &joint);
    look.GetTransform().SetLocalPosition(shape.center);
    look.AddComponent<MeshRenderer>(mesh, skinPart ? skinMaterial : clothesMaterial);
  };
}

}  // namespace engine
