#include "generation/NumberOfTemplatesSetter.h"

#include "core/LevelInfo.h"
#include "generation/PieceCount.h"

namespace {

// The first levels grow one piece at a time before the cycle takes over.
int NumberOfTemplatesFor(int level) {
  if (level <= 2) return 1;
  if (level <= 6) return 2;
  if (level <= 8) return 3;
  return PieceCountCycle(level);
}

}  // namespace

void NumberOfTemplatesSetter::OnCreate() {
  SetPieceCount(*this, NumberOfTemplatesFor(LevelInfo::LevelOf(Object())),
                "number of templates setter");
}
