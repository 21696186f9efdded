#pragma once

#include "platform/scene/Event.h"

class Ball;

// Carries the ball that scored; the reference lives only for the call.
using BallEvent = engine::Event<Ball&>;
