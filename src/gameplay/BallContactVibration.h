#pragma once
// Marks a body whose contact with the user's ball vibrates the phone (the finish's pole-stack
// parts carry it), so the ball's effects need not know what the body is.

#include "platform/scene/Component.h"

class BallContactVibration : public engine::Component {};
