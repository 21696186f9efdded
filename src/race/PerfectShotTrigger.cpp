/*
 * Balls entering and leaving set and clear one flag, and a goal reads it. The goal must therefore
 * be reported while the ball is still in the volume, because leaving clears the flag.
 */
#include "race/PerfectShotTrigger.h"

#include "gameplay/Ball.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Switches.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "race/PlayerPerfectBehaviour.h"

void PerfectShotTrigger::OnCreate() {
  if (SwitchOn(&ABSettings::Perfect)) return;
  Object().SetActive(false);
  GetScene().Destroy(Object());
}

void PerfectShotTrigger::OnTriggerEnter(engine::Collider& other) {
  const Ball* ball = other.Object().GetComponent<Ball>();
  // A ball that was already hit leaves the flag as it is.
  if (ball && ball->HitCount() == 0) isPerfect = true;
}

void PerfectShotTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.Object().GetComponent<Ball>()) isPerfect = false;
}

void PerfectShotTrigger::OnBallTrigger() {
  if (!isPerfect) return;
  // The way to the player runs from the lane part above this object to its lane; a gap anywhere on
  // it makes the goal do nothing here.
  const LanePart* lanePart = Object().GetComponentInParent<LanePart>();
  const std::shared_ptr<Lane> lane = lanePart ? lanePart->Lane() : nullptr;
  engine::SceneObject* player = lane ? lane->Player() : nullptr;
  if (auto* perfect = player ? player->GetComponent<PlayerPerfectBehaviour>() : nullptr) {
    perfect->StartPerfect();
  }
}
