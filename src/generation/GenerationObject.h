#pragma once
// What the generation interfaces pass where any kind of object may come: the template to
// generate, the scene object that was generated, or nothing. A closed set, so that a wrong kind
// is caught by a check rather than by a cast.

#include <variant>

#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

using GenerationObject =
    std::variant<std::monostate, engine::Template, engine::Ref<engine::SceneObject>>;
