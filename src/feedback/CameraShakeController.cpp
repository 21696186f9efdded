/*
 * Picks one of three stored shake shapes by impulse strength, hands it to the camera's impulse
 * source and fires it.
 */
#include "feedback/CameraShakeController.h"

CameraShakeController::CameraShakeController()
    // A tap, a knock and a thump: bigger swings, slower, as the hit gets heavier.
    : lightSignal{{0.03f, 0.03f, 0.0f}, {0.3f, 0.3f, 0.2f}, 16.0f},
      mediumSignal{{0.07f, 0.07f, 0.02f}, {0.8f, 0.8f, 0.5f}, 13.0f},
      heavySignal{{0.15f, 0.15f, 0.05f}, {1.8f, 1.8f, 1.2f}, 10.0f} {}

// Only stores the shapes; the source receives one at the next GenerateImpulse with a matching
// strength.
void CameraShakeController::SetSignals(const engine::ShakeSignal& light,
                                       const engine::ShakeSignal& medium,
                                       const engine::ShakeSignal& heavy) {
  lightSignal = light;
  mediumSignal = medium;
  heavySignal = heavy;
}

void CameraShakeController::GenerateImpulse(ImpulseType type) {
  engine::CameraImpulseSource* source = impulseSource.Get();
  if (!source) return;
  // The shape must be set before the impulse fires, or the shake would use the previous
  // strength's.
  switch (type) {
    case ImpulseType::Light:
      source->SetSignal(lightSignal);
      break;
    case ImpulseType::Medium:
      source->SetSignal(mediumSignal);
      break;
    case ImpulseType::Heavy:
      source->SetSignal(heavySignal);
      break;
  }
  source->GenerateImpulse();
}
