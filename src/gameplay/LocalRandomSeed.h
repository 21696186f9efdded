#pragma once
// A local choice draws from a seed of its own, the level number plus its object's world z
// truncated to an integer, so that it depends only on the level and where the object stands;
// the shared sequence is left as it was once the seed goes.

#include <cstdint>

#include "platform/scene/Random.h"

namespace engine {
class Transform;
}

class LocalRandomSeed {
 public:
  // `level` is the number of the level the object is in.
  LocalRandomSeed(int level, const engine::Transform& where);
  ~LocalRandomSeed();
  LocalRandomSeed(const LocalRandomSeed&) = delete;
  LocalRandomSeed& operator=(const LocalRandomSeed&) = delete;

  // level + trunc(z), kept within the seed's range; a z that is not finite counts as 0.
  static std::int32_t SeedFor(int level, float z);

 private:
  engine::RandomState saved;
};
