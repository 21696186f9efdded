/*
 * Forwards a component's requests to its object and scene. These calls go through object_, so they
 * need the scene to have set it first.
 */
#include "platform/scene/Component.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const {
  return object_->GetTransform();
}

Scene& Component::GetScene() const {
  return object_->GetScene();
}

const std::string& Component::Name() const {
  return object_->Name();
}

void Component::SetEnabled(bool enabled) {
  // Setting the same value again must not reach Sync.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetScene().Sync(*this);
}

bool Component::IsActiveAndEnabled() const {
  // enableDelivered_ keeps this false until OnEnable has run.
  return enabled_ && enableDelivered_ && object_->ActiveInHierarchy();
}

bool Component::PendingDestroy() const {
  if (destroyMarked_) return true;
  // Climbs to the root, so a doomed ancestor counts too.
  for (const SceneObject* o = object_; o; o = o->Parent()) {
    if (o->PendingDestroy()) return true;
  }
  return false;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_->ActiveInHierarchy()) {
    LogWarning("a routine was not started: '{}' is inactive", Name());
    return {};
  }
  // Id() marks the owner, which StopAllRoutines uses to find it.
  return GetScene().Routines().Start(Id(), std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  GetScene().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  GetScene().Routines().StopOwnedBy(Id());
}

}  // namespace engine
