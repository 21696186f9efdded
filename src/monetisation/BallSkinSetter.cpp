#include "monetisation/BallSkinSetter.h"

#include "gameplay/Ball.h"
#include "gameplay/BallUtility.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void BallSkinSetter::OnCreate() {
  Ball* ball = GetComponent<Ball>();
  if (!ball) {
    engine::LogWarning("ball skin setter on \"{}\": no ball beside it", Object().Name());
    return;
  }
  // Without a ball utility, or one with no model to give, the ball keeps its template's model.
  auto* balls = BallUtility::Instance();
  if (!balls) return;
  if (engine::Template model = balls->GetUserBall()) ball->SetBallModelTemplate(std::move(model));
}
