#pragma once
// An event placed in a clip: at its time in the clip, the animator calls the hook of that name on
// the components of its object that bind one (AnimationEventReceiver).

#include <string>

namespace engine {

struct AnimationEvent {
  float time = 0;        // seconds into the clip
  std::string function;  // the hook's name
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

}  // namespace engine
