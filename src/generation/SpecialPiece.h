#pragma once
// A template forced at given numbers of a sequence (piece numbers, level numbers): due at From,
// then every Repeat after it (Repeat 0: only at From).

#include <cstdint>

#include "platform/scene/Template.h"

struct SpecialPiece {
  engine::Template Template;
  int From = 1;
  int Repeat = 0;

  bool IsDueAt(int number) const {
    if (number < From) return false;
    if (number == From) return true;
    // 64 bits: authored extremes must not overflow.
    const std::int64_t since = std::int64_t{number} - From;
    return Repeat != 0 && since % Repeat == 0;
  }
};
