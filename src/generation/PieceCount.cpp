/*
 * Works out a piece count from a level number and writes a given count to the amount modifier
 * beside a setter.
 */
#include "generation/PieceCount.h"

#include "generation/AmountGenerationModifier.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

int PieceCountCycle(int level) {
  // Level 5 leaves 1, so 2 pieces; level 7 leaves 3 and takes the default, 4.
  switch (level % 4) {
    case 0:
      return 3;
    case 1:
      return 2;
    case 2:
      return 3;
    default:
      return 4;
  }
}

void SetPieceCount(engine::Component& setter, int count, std::string_view who) {
  auto* amount = setter.Object().GetComponent<AmountGenerationModifier>();
  if (!amount) {
    engine::LogWarning("{} on '{}': no amount modifier there", who, setter.Name());
    return;
  }
  amount->SetNumberOfTemplates(count);
}
