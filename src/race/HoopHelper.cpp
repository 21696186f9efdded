#include "race/HoopHelper.h"

#include "gameplay/Ball.h"
#include "gameplay/Switches.h"
#include "platform/physics/Contact.h"
#include "race/BallRedirect.h"

engine::Transform* HoopHelper::Target() const {
  engine::SceneObject* point = target.Get();
  return point ? &point->GetTransform() : nullptr;
}

void HoopHelper::OnContactBegin(const engine::Contact& contact) {
  if (!SwitchOn(&ABSettings::UseHoopAttractors) || !contact.otherObject) return;
  const Ball* ball = contact.otherObject->GetComponent<Ball>();
  if (!ball || !ball->Rigidbody()) return;
  // Each contact its own redirect: a ball that strikes twice is sent twice.
  StartRoutine(BallRedirect::AfterBounce(ball->Rigidbody(), target, [this] { return percent; }));
}
