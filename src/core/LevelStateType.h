#pragma once

#include <cstdint>

enum class LevelStateType : std::int32_t {
  Playing = 0,
  Paused = 1,
  Won = 2,
  Lost = 3,
  NotPlaying = 4,
};
