#pragma once
// The base of the selectors that choose templates for a SceneObjectProvider.

#include "generation/Selector.h"
#include "platform/scene/Template.h"

class SceneObjectProvider;

class SceneObjectSelector : public Selector<SceneObjectProvider, engine::Template> {};
