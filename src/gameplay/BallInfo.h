#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"

// One ball model the user can own: its shop image and the model to show.
struct BallInfo {
  engine::Sprite Sprite;
  engine::Template Template;
};
