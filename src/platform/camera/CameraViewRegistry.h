#pragma once
// The enabled camera views of one scene, kept with the scene (Scene::SingletonState) so that
// every scene, and every test, starts with none.

#include <cstdint>
#include <vector>

#include "platform/scene/Ref.h"

namespace engine {

class CameraView;

struct CameraViewRegistry {
  std::vector<Ref<CameraView>> views;
  std::uint64_t lastStamp = 0;
};

}  // namespace engine
