/*
 * Takes a thrown ball into the tube and lets it out at the far end. OnTriggerEnter hands the ball
 * to Carry, which claims the finish's shared tube flag, freezes the ball and starts a tween and
 * two routines side by side: Bulge moves the swelling along the mesh, Deliver brings the ball
 * back. Both routines take their timing from moveDuration and neither waits for the other.
 */
#include "race/TubeTrigger.h"

#include "gameplay/Ball.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/spline/Spline.h"
#include "platform/spline/TubeGenerator.h"
#include "platform/tween/Tween.h"
#include "race/TubesFinish.h"

TubesFinish* TubeTrigger::GetTubesFinish() const {
  return tubesFinish.Get();
}

engine::Spline* TubeTrigger::GetSpline() const {
  return spline.Get();
}

engine::TubeGenerator* TubeTrigger::GetTubeGenerator() const {
  return tubeGenerator.Get();
}

void TubeTrigger::OnCreate() {
  tubesFinish = Object().GetComponentInParent<TubesFinish>();
  spline = Object().GetComponentInParent<engine::Spline>();
  if (engine::Spline* path = spline.Get())
    tubeGenerator = path->Object().GetComponentInChildren<engine::TubeGenerator>(true);
  if (!spline || !tubeGenerator)
    engine::LogWarning("tube mouth '{}' has no spline or tube above it: it carries nothing",
                       Name());
}

void TubeTrigger::OnTriggerEnter(engine::Collider& other) {
  if (Ball* ball = other.Object().GetComponent<Ball>()) Carry(*ball);
}

bool TubeTrigger::Carry(Ball& ball) {
  TubesFinish* finish = tubesFinish.Get();
  const engine::Spline* path = spline.Get();
  engine::Rigidbody* body = ball.Rigidbody();
  // All conditions are tested before TriggerTube, so a refused ball does not use up the finish's
  // single ride.
  if (!finish || finish->IsTubeTriggered() || !path || !body || !ball.IsThrown()) return false;
  finish->TriggerTube();
  body->SetIsKinematic(true);
  // The tween can outlast the ball, so its callback holds a Ref and checks it.
  engine::Ref<Ball> carried = ball;
  engine::Tween::Move(ball.GetTransform(), path->Position(startPercent), kIntoMouthSeconds)
      .OnComplete([carried] {
        if (Ball* inside = carried.Get()) inside->Object().SetActive(false);
      });
  StartRoutine(Bulge());
  StartRoutine(Deliver(carried));
  return true;
}

engine::Routine TubeTrigger::Bulge() {
  engine::TubeGenerator* tube = tubeGenerator.Get();
  if (!tube) co_return;
  tube->AddSizeKey(0.0f, kBulgeLength);
  engine::TubeSizeKey& key = tube->SizeKeys().front();
  key.size = kBulgeSize;
  key.centreStart = kBulgeCentreStart;
  key.centreEnd = kBulgeCentreEnd;
  const double began = GetScene().GetClock().GameTime();
  for (;;) {
    const auto elapsed = static_cast<float>(GetScene().GetClock().GameTime() - began);
    if (elapsed >= moveDuration) break;
    // Fetched again after each wait, since the tube or its keys may have gone between frames.
    engine::TubeGenerator* live = tubeGenerator.Get();
    if (!live || live->SizeKeys().empty()) co_return;
    engine::TubeSizeKey& running = live->SizeKeys().front();
    // With the default 1.5 seconds, at 0.75 the swelling covers 0.5 to 0.65 of the tube.
    running.start = moveDuration > 0.0f ? elapsed / moveDuration : 1.0f;
    running.end = running.start + kBulgeLength;
    live->Rebuild();
    co_await engine::NextFrame{};
  }
  // Out of the far end: the tube is plain again.
  if (engine::TubeGenerator* live = tubeGenerator.Get(); live && !live->SizeKeys().empty()) {
    live->SizeKeys().front().start = 1.0f;
    live->SizeKeys().front().end = 1.0f + kBulgeLength;
    live->Rebuild();
  }
}

engine::Routine TubeTrigger::Deliver(engine::Ref<Ball> carried) {
  // With the defaults 1.5 * 0.9 = 1.35 seconds, well after the 0.3 second move into the mouth.
  co_await engine::WaitSeconds{moveDuration * kDeliveryShare};
  Ball* ball = carried.Get();
  const engine::Spline* path = spline.Get();
  if (!ball || !path) co_return;
  // The move into the mouth is over by now, or has to give way.
  engine::Tween::Kill(ball->GetTransform());
  ball->Object().SetActive(true);
  ball->GetTransform().SetPosition(path->Position(endPercent));
  if (engine::Rigidbody* body = ball->Rigidbody()) {
    // Dynamic again first, since a kinematic body takes no impulse; the zeroed velocity leaves the
    // push as its only starting motion.
    body->SetIsKinematic(false);
    body->SetVelocity(glm::vec3(0.0f));
    body->AddForce({0.0f, 0.0f, -kDropImpulse}, engine::ForceMode::Impulse);
  }
}
