/*
 * Looks on the struck object first and then on the object that holds its rigid body, so a ball
 * whose collider sits on a child object is found too.
 */
#include "race/PoleStackBall.h"

#include "gameplay/Ball.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

Ball* PoleStackBall::Of(const engine::Contact& contact) {
  if (contact.otherObject) {
    if (Ball* ball = contact.otherObject->GetComponent<Ball>()) return ball;
  }
  if (contact.otherRigidbody) return contact.otherRigidbody->Object().GetComponent<Ball>();
  return nullptr;
}
