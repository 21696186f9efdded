/*
 * Reads the shared definition behind a template; an empty template answers a fixed name and builds
 * nothing.
 */
#include "platform/scene/Template.h"

#include "platform/scene/SceneObject.h"

namespace engine {

const std::string& Template::Name() const {
  static const std::string kNone = "None";
  return definition_ ? definition_->name : kNone;
}

void Template::Build(SceneObject& root) const {
  if (definition_ && definition_->build) definition_->build(root);
}

}  // namespace engine
