#include "generation/GenerationManagerCountModifier.h"

#include "generation/CurrentLevel.h"
#include "generation/PieceCount.h"

void GenerationManagerCountModifier::OnCreate() {
  SetPieceCount(*this, PieceCountCycle(CurrentLevelNumber()), "generation count modifier");
}
