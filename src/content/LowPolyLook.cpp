/*
 * Makes a child object under a given parent, places it in the parent's space and gives it a
 * renderer with a lit material of its own.
 */
#include "content/LowPolyLook.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace content {

engine::SceneObject& LowPolyLook::AddMesh(engine::SceneObject& parent, std::string name,
                                          std::shared_ptr<engine::Mesh> mesh,
                                          const engine::Color& color,
                                          const glm::vec3& localPosition) {
  engine::SceneObject& object = parent.GetScene().CreateObject(std::move(name), &parent);
  object.GetTransform().SetLocalPosition(localPosition);
  // The material takes the object's name, since `name` was moved away when the object was created.
  object.AddComponent<engine::MeshRenderer>(
      std::move(mesh), engine::Material::Create(engine::Shader::Lit, color, object.Name()));
  return object;
}

}  // namespace content
