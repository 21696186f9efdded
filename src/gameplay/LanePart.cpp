/*
 * Puts one lane's hoop and trampoline into the scene as children of their origin objects. OnCreate
 * finds the level part above, and OnStart reads the templates from it, so the level part must have
 * chosen its hoop by then. A missing origin or an empty template leaves out that piece alone.
 */
#include "gameplay/LanePart.h"

#include "gameplay/LevelPart.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {

void CreateAt(const engine::Template& tmpl, engine::SceneObject& origin) {
  const engine::Transform& at = origin.GetTransform();
  engine::SceneObject& created =
      origin.GetScene().Instantiate(tmpl, &origin, at.Position(), at.Rotation());
  created.SetActive(true);
}

}  // namespace

engine::Transform* LanePart::ThrowOrigin() const {
  engine::SceneObject* origin = throwOrigin.Get();
  return origin ? &origin->GetTransform() : nullptr;
}

engine::Transform* LanePart::HoopOrigin() const {
  engine::SceneObject* origin = hoopOrigin.Get();
  return origin ? &origin->GetTransform() : nullptr;
}

LevelPart* LanePart::GetLevelPart() const {
  return levelPart.Get();
}

void LanePart::OnCreate() {
  // The search starts at the parent, so a lane part at the root of the scene gets no level part.
  if (engine::SceneObject* parent = Object().Parent())
    levelPart = parent->GetComponentInParent<::LevelPart>();
}

void LanePart::OnStart() {
  const ::LevelPart* part = levelPart.Get();
  if (!part) {
    engine::LogWarning("lane part '{}' has no level part above it: no hoop, no trampoline", Name());
    return;
  }
  if (engine::SceneObject* origin = hoopOrigin.Get(); origin && part->HoopTemplate())
    CreateAt(part->HoopTemplate(), *origin);
  if (engine::SceneObject* origin = throwOrigin.Get(); origin && part->TrampolineTemplate())
    CreateAt(part->TrampolineTemplate(), *origin);
}
