#include "gameplay/PlayerCameraView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "gameplay/Level.h"
#include "gameplay/PlayerCameraFollow.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraView.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

float PlayerCameraView::PullBackFor(float behind) const {
  return std::clamp(behind * pullBackPerMetre, 0.0f, std::max(maxPullBack, 0.0f));
}

void PlayerCameraView::OnCreate() {
  view = GetComponent<engine::CameraView>();
  if (!view) engine::LogWarning("{}: no camera view to point at the player", Object().Name());
  if (engine::CameraView* own = view.Get()) own->SetEnabled(false);
  GetTransform().SetEulerAngles({pitch, 0.0f, 0.0f});
}

void PlayerCameraView::OnEnable() {
  // A level set up again under the same number is a new level with an anchor of its own.
  if (LevelManager* levels = LevelManager::Instance())
    levelInit = levels->OnLevelInit.Subscribe([this](const LevelEvent&) { anchor.Reset(); });
}

void PlayerCameraView::OnDisable() {
  levelInit = {};
}

PlayerCameraFollow* PlayerCameraView::CurrentAnchor() {
  if (PlayerCameraFollow* found = anchor.Get()) return found;
  // Searched only from a level's set-up until its anchor is found: the newest anchor of the
  // level being played, the one shown before only when there is no other.
  const LevelManager* levels = LevelManager::Instance();
  PlayerCameraFollow* newest = nullptr;
  for (PlayerCameraFollow* candidate : GetScene().FindAll<PlayerCameraFollow>()) {
    if (levels && LevelInfo::LevelOf(candidate->Object()) != levels->Level()) continue;
    if (!newest || newest == opened.Get() || candidate != opened.Get()) newest = candidate;
  }
  if (newest) anchor = newest;
  // A level that is still laid out keeps the one before on screen.
  return newest ? newest : opened.Get();
}

void PlayerCameraView::Open(PlayerCameraFollow& found) {
  opened = &found;
  pullBack = 0;
  players.clear();
  const LevelInfo* level = LevelInfo::Of(found.Object());
  const engine::SceneObject* scope = level ? &level->Object() : found.Object().Parent();
  passedHoops.ShowAll();
  playedLevel = scope ? scope->GetComponentInChildren<Level>() : nullptr;
  if (scope) {
    for (const PlayerStateBehaviour* player :
         scope->GetComponentsInChildren<PlayerStateBehaviour>())
      players.emplace_back(&player->Object());
  }
  // What the level before left on screen goes with it.
  for (engine::CameraView* other : engine::CameraRig::Views(GetScene())) {
    const LevelInfo* owner = LevelInfo::Of(other->Object());
    if (other != view.Get() && owner && owner != level) other->SetEnabled(false);
  }
  if (engine::CameraView* own = view.Get()) {
    own->SetFollow(&found.GetTransform());
    own->SetLookAt(nullptr);
    own->Snap();
  }
  if (auto* rig = GetScene().FindFirst<engine::CameraRig>()) rig->Cut();
}

void PlayerCameraView::Frame(const PlayerCameraFollow& found) {
  const engine::Transform* user = found.Target();
  engine::CameraView* own = view.Get();
  if (!user || !own) return;
  const glm::vec3 at = user->Position();
  // Centred over the lanes; pulled back for the nearest rival when it is behind.
  float sumX = 0;
  int count = 0;
  float nearestGap = std::numeric_limits<float>::max();
  float behind = 0;
  for (const engine::Ref<engine::SceneObject>& player : players) {
    const engine::SceneObject* object = player.Get();
    if (!object) continue;
    const glm::vec3 p = object->GetTransform().Position();
    sumX += p.x;
    ++count;
    if (&object->GetTransform() == user) continue;
    if (std::abs(p.z - at.z) < nearestGap) {
      nearestGap = std::abs(p.z - at.z);
      behind = std::max(at.z - p.z, 0.0f);
    }
  }
  const float centreX = count > 0 ? sumX / static_cast<float>(count) : at.x;
  const float seconds = GetScene().GetClock().RealDeltaTime();
  const float share =
      pullBackDamping > 0 ? 1.0f - std::exp(-std::max(seconds, 0.0f) / pullBackDamping) : 1.0f;
  pullBack += (PullBackFor(behind) - pullBack) * share;
  const float scale = distance > 0 ? 1.0f + pullBack / distance : 1.0f;
  own->SetFollowOffset(
      {centreX - found.GetTransform().Position().x, height * scale, -(distance + pullBack)});
  // Hiding hoops only changes the picture; where nothing is drawn it is not worth a frame.
  const Level* played = GetScene().Presentation() ? playedLevel.Get() : nullptr;
  if (played) passedHoops.Update(*played, own->Position(), at + glm::vec3(0.0f, kBodyMiddle, 0.0f));
}

void PlayerCameraView::OnUpdate() {
  engine::CameraView* own = view.Get();
  if (!own) return;
  PlayerCameraFollow* found = CurrentAnchor();
  // Only once the anchor has found the player, so the view does not start from the level's origin.
  const bool following = found && found->Target();
  if (following && opened.Get() != found) Open(*found);
  if (following) Frame(*found);
  own->SetEnabled(following);
}
