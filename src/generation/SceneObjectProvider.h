#pragma once
// A provider of templates: its selector decides which template is generated next.

#include "generation/Provider.h"
#include "generation/SceneObjectSelector.h"
#include "platform/scene/Template.h"

class SceneObjectProvider
    : public Provider<SceneObjectProvider, SceneObjectSelector, engine::Template> {};
