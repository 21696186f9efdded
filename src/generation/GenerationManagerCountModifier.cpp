/*
 * Applies the level's piece count once, at creation; level 6 gives 3.
 */
#include "generation/GenerationManagerCountModifier.h"

#include "core/LevelInfo.h"
#include "generation/PieceCount.h"

void GenerationManagerCountModifier::OnCreate() {
  SetPieceCount(*this, PieceCountCycle(LevelInfo::LevelOf(Object())), "generation count modifier");
}
