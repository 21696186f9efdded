#pragma once

#include <cstdint>
#include <string_view>

enum class LevelStateType : std::int32_t {
  Playing = 0,
  Paused = 1,
  Won = 2,
  Lost = 3,
  NotPlaying = 4,
};

// The state's name as written in reports and frame descriptions; empty for a value not listed.
constexpr std::string_view LevelStateName(LevelStateType state) {
  switch (state) {
    case LevelStateType::Playing:
      return "Playing";
    case LevelStateType::Paused:
      return "Paused";
    case LevelStateType::Won:
      return "Won";
    case LevelStateType::Lost:
      return "Lost";
    case LevelStateType::NotPlaying:
      return "NotPlaying";
  }
  return "";
}
