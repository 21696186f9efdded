/*
 * Switches a player between moving and frozen by toggling its throwing, its animator and a scaled
 * ice cube together. Prepare collects these parts and subscribes Unfreeze to the win and lose
 * events, so it has to run before the first Freeze touches them.
 */
#include "monetisation/PlayerFreezeBehaviour.h"

#include "gameplay/PlayerStateBehaviour.h"
#include "gameplay/PlayerThrowBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

void PlayerFreezeBehaviour::OnStart() {
  Prepare();
}

void PlayerFreezeBehaviour::Prepare() {
  if (prepared) return;
  prepared = true;
  playerThrowBehaviour = GetComponent<PlayerThrowBehaviour>();
  animator = Object().GetComponentInChildren<engine::Animator>(true);
  if (engine::SceneObject* cube = iceCube.Get()) {
    // The full scale has to be read before the cube is set to zero, since Freeze grows it back to
    // this value. A second pass would read 0 here, which the prepared flag prevents.
    initScale = cube->GetTransform().LocalScale();
    cube->GetTransform().SetLocalScale(glm::vec3(0.0f));
    cube->SetActive(false);
  }
  if (auto* state = GetComponent<PlayerStateBehaviour>()) {
    // A decided race thaws the player at once, whatever the offer still waits for.
    engine::Ref<PlayerFreezeBehaviour> self(this);
    // Goes through the handle, so an event that arrives after this component is gone does nothing.
    auto thaw = [self] {
      if (PlayerFreezeBehaviour* freeze = self.Get()) freeze->Unfreeze();
    };
    onWin = state->OnWin.Subscribe(thaw);
    onLose = state->OnLose.Subscribe(thaw);
  }
}

void PlayerFreezeBehaviour::Freeze() {
  if (isFreezed) return;
  Prepare();
  isFreezed = true;
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get()) thrower->SetCanThrow(false);
  if (engine::Animator* pose = animator.Get()) pose->SetEnabled(false);
  if (engine::SceneObject* cube = iceCube.Get()) {
    // Stops a shrink that a recent thaw left running, so that it does not work against the growth
    // started below.
    engine::Tween::Kill(cube->GetTransform());
    cube->GetTransform().SetLocalScale(glm::vec3(0.0f));
    cube->SetActive(true);
    engine::Tween::Scale(cube->GetTransform(), initScale, kCubeSeconds);
  }
}

void PlayerFreezeBehaviour::Unfreeze() {
  if (!isFreezed) return;
  isFreezed = false;
  if (PlayerThrowBehaviour* thrower = playerThrowBehaviour.Get()) thrower->SetCanThrow(true);
  if (engine::Animator* pose = animator.Get()) pose->SetEnabled(true);
  if (engine::SceneObject* cube = iceCube.Get()) {
    engine::Tween::Kill(cube->GetTransform());
    // A thaw during the growth starts its shrink from the full cube, not from the size reached so
    // far.
    cube->GetTransform().SetLocalScale(initScale);
    const engine::Ref<engine::SceneObject> cubeRef(cube);
    engine::Tween::Scale(cube->GetTransform(), 0.0f, kCubeSeconds).OnComplete([cubeRef] {
      if (engine::SceneObject* gone = cubeRef.Get()) gone->SetActive(false);
    });
  }
}
