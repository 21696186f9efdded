/*
 * Measures how the main camera frames the race at this moment: where it looks, whether the user
 * and rivals are in view, what stands in the way, and which name labels are cut by the screen's
 * edge. Of() fills one struct step by step, and the Measure helpers write their results into it.
 * The level number is read first because it picks the user's player, and the camera is found
 * before anything that projects to the screen. Cover is judged with rays against bounding boxes,
 * not the drawn shapes, so it is an estimate.
 */
#include "app/FramingFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CameraManager.h"
#include "core/LevelInfo.h"
#include "core/LevelManager.h"
#include "gameplay/InputPlayerController.h"
#include "gameplay/PlayerJumpBehaviour.h"
#include "gameplay/PlayerStateBehaviour.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraView.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "race/PlayerNameUIFollower.h"
#include "race/PlayerNameUISetter.h"

namespace {

// See-through enough not to hide what is behind it.
constexpr float kClearAlpha = 0.5f;

// Prefers the camera manager's active camera; without a manager, or when that camera is missing or
// disabled, the renderer's main camera is used.
const engine::Camera* MainCamera(const engine::Renderer& renderer) {
  if (const auto* cameras = Hypercasual::Core::CameraManager::Instance()) {
    if (const engine::Camera* camera = cameras->ActiveCamera().Get();
        camera && camera->IsActiveAndEnabled())
      return camera;
  }
  return renderer.MainCamera();
}

// The user's player of the level being played (of any level without a level manager); none
// while that level's players do not exist yet.
const InputPlayerController* UserPlayer(const engine::Scene& scene, int level) {
  // A level of 0 accepts any candidate. When several match, the last one found is kept.
  const InputPlayerController* user = nullptr;
  for (const InputPlayerController* candidate : scene.FindAll<InputPlayerController>())
    if (level == 0 || LevelInfo::LevelOf(candidate->Object()) == level) user = candidate;
  return user;
}

glm::vec3 BodyMiddle(const engine::SceneObject& player) {
  const engine::Bounds bounds = engine::Drawable::DrawnBounds(player);
  return bounds.IsEmpty() ? player.GetTransform().Position() : bounds.Center();
}

bool BodyOnScreen(const engine::SceneObject& player, const engine::Camera& camera,
                  const engine::ScreenMetrics& screen) {
  // Only the middle of the body is tested, so a player whose arm alone reaches into the picture
  // counts as out of view.
  const glm::vec3 p = camera.WorldToScreenPoint(BodyMiddle(player), screen);
  return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(screen.width) &&
         p.y <= static_cast<float>(screen.height);
}

float DistanceToBox(const glm::vec3& point, const engine::Bounds& box) {
  // On each axis the larger of the two differences is the gap to the box, and it is negative
  // between the faces, where it becomes 0. For a box from 1 to 3 and a point at 5 that is max(-4,
  // 2) = 2. A point inside has distance 0.
  return glm::length(glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0.0f)));
}

// Whether the ray from `origin` along the unit `direction` meets the box within `reach`.
bool RayHits(const glm::vec3& origin, const glm::vec3& direction, const engine::Bounds& box,
             float reach) {
  // The stretch of the ray still inside the box on the axes handled so far; each axis narrows it,
  // and an empty stretch means a miss. If one axis allows 2 to 5 and the next 6 to 8, near becomes
  // 6, far stays 5, and the ray misses. A ray that starts inside the box counts as a hit.
  float nearT = 0.0f;
  float farT = reach;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces never crosses them, and dividing by its direction would blow
    // up. It can hit only if its origin already lies between them.
    if (std::abs(direction[axis]) < 1e-8f) {
      if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return false;
      continue;
    }
    float t0 = (box.min[axis] - origin[axis]) / direction[axis];
    float t1 = (box.max[axis] - origin[axis]) / direction[axis];
    // A ray running toward the negative side meets the max face first.
    if (t0 > t1) std::swap(t0, t1);
    nearT = std::max(nearT, t0);
    farT = std::min(farT, t1);
    if (nearT > farT) return false;
  }
  return true;
}

std::string NameOf(const engine::SceneObject& object) {
  const engine::SceneObject* parent = object.Parent();
  return parent ? parent->Name() + "/" + object.Name() : object.Name();
}

// Finds the near object whose box covers the largest share of the picture, by casting a grid of
// rays over the screen and counting hits for each box.
void MeasureNearCover(const engine::Scene& scene, const engine::Camera& camera,
                      const engine::ScreenMetrics& screen, FramingFigures& out) {
  const glm::vec3 eye = camera.GetTransform().Position();
  struct Near {
    const engine::Drawable* drawable;
    engine::Bounds bounds;
    float distance;
  };
  std::vector<Near> near;
  for (const engine::Drawable* d : scene.FindAll<engine::Drawable>()) {
    if (!d->Enabled()) continue;
    const engine::Bounds bounds = d->WorldBounds();
    if (bounds.IsEmpty()) continue;
    if (d->EffectiveMaterial().GetColor(engine::Material::kBaseColor).a < kClearAlpha) continue;
    const float distance = DistanceToBox(eye, bounds);
    if (distance <= FramingFigures::kNearMetres) near.push_back({d, bounds, distance});
  }
  if (near.empty()) return;

  std::vector<int> hits(near.size(), 0);
  int samples = 0;
  const int step = FramingFigures::kSampleStep;
  // Samples sit in the middle of their cells: a step of 20 would give 10, 30, 50 and so on.
  for (int y = step / 2; y < screen.height; y += step) {
    for (int x = step / 2; x < screen.width; x += step) {
      ++samples;
      // Two points under the same pixel, one unit apart in depth, give the ray's direction.
      const glm::vec3 from = camera.ScreenToWorldPoint(
          {static_cast<float>(x), static_cast<float>(y), camera.NearClipPlane()}, screen);
      const glm::vec3 to = camera.ScreenToWorldPoint(
          {static_cast<float>(x), static_cast<float>(y), camera.NearClipPlane() + 1.0f}, screen);
      // Only what the ray meets within reach of the eye covers the picture there: the ground
      // seen far ahead does not.
      const glm::vec3 direction = glm::normalize(to - from);
      // The limit counts from the eye but the ray starts at the near plane, so the part already
      // covered is taken off.
      const float reach = FramingFigures::kNearMetres - glm::length(from - eye);
      // Each box is tested by itself, so two that overlap on the screen both score, and their
      // shares may add up to more than 1.
      for (std::size_t i = 0; i < near.size(); ++i)
        if (RayHits(from, direction, near[i].bounds, reach)) ++hits[i];
    }
  }
  // A picture smaller than half a step has no samples to divide by.
  if (samples == 0) return;
  for (std::size_t i = 0; i < near.size(); ++i) {
    const float share = static_cast<float>(hits[i]) / static_cast<float>(samples);
    if (share > out.nearShare) {
      out.nearShare = share;
      out.nearName = NameOf(near[i].drawable->Object());
      out.nearDistance = near[i].distance;
    }
  }
}

// The first drawn thing on the line from the eye to the middle of the user's body.
void MeasureUserCover(const engine::Scene& scene, const engine::Camera& camera,
                      const engine::SceneObject& user, FramingFigures& out) {
  const glm::vec3 eye = camera.GetTransform().Position();
  const glm::vec3 to = BodyMiddle(user) - eye;
  const float length = glm::length(to);
  // With the eye at the body's middle there is no direction to look along, and the division below
  // would fail.
  if (length < 1e-3f) return;
  const glm::vec3 direction = to / length;
  // Starts at the near plane, since the camera draws nothing closer. With the body 10 away and a
  // near plane at 0.3, the reach tested below is 10 - 0.3 - 0.6 = 9.1.
  const glm::vec3 from = eye + direction * camera.NearClipPlane();
  for (const engine::Drawable* d : scene.FindAll<engine::Drawable>()) {
    // The user's own object and everything under it would otherwise cover the user.
    if (!d->Enabled() || d->Object().IsDescendantOf(user) || &d->Object() == &user) continue;
    if (d->EffectiveMaterial().GetColor(engine::Material::kBaseColor).a < kClearAlpha) continue;
    const engine::Bounds bounds = d->WorldBounds();
    if (bounds.IsEmpty()) continue;
    // Short of the body: what the player stands on or holds is not in front of it.
    if (RayHits(from, direction, bounds, length - camera.NearClipPlane() - 0.6f)) {
      out.userCovered = true;
      out.userCoveredBy = NameOf(d->Object());
      return;
    }
  }
}

void MeasureLabels(const engine::Scene& scene, const engine::ScreenMetrics& screen,
                   FramingFigures& out) {
  const auto width = static_cast<float>(screen.width);
  const auto height = static_cast<float>(screen.height);
  for (const PlayerNameUISetter* setter : scene.FindAll<PlayerNameUISetter>()) {
    const auto* rect = setter->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    if (!canvas || !canvas->IsActiveAndEnabled() || setter->Text().empty()) continue;
    const float scale = canvas->ScaleFactor();
    const engine::UiRect drawn = PlayerNameUIFollower::DrawnBounds(*rect);
    // Bounds come in canvas units; the scale factor turns them into pixels, to compare with the
    // screen size.
    FramingFigures::Label label{setter->Text(), drawn.min * scale, drawn.max * scale};
    if (label.max.x <= 0 || label.max.y <= 0 || label.min.x >= width || label.min.y >= height)
      continue;
    // A label wholly off the screen was dropped above, so a cut one is partly visible and crosses
    // at least one edge.
    label.cut = label.min.x < 0 || label.min.y < 0 || label.max.x > width || label.max.y > height;
    out.labels.push_back(std::move(label));
  }
}

}  // namespace

FramingFigures FramingFigures::Of(const engine::Scene& scene) {
  FramingFigures f;
  if (const LevelManager* levels = LevelManager::Instance()) {
    f.level = levels->Level();
    f.levelState = std::string(LevelStateName(levels->LevelState()));
  }
  const engine::Renderer* renderer = engine::Renderer::Of(scene);
  if (!renderer) return f;
  const engine::ScreenMetrics& screen = renderer->Screen();
  const engine::Camera* camera = MainCamera(*renderer);
  if (!camera) return f;

  f.cameraFound = true;
  const engine::Transform& placement = camera->GetTransform();
  f.cameraPosition = placement.Position();
  const glm::vec3 forward = placement.Rotation() * glm::vec3(0, 0, 1);
  const glm::vec3 right = placement.Rotation() * glm::vec3(1, 0, 0);
  // Positive when the camera looks down: a forward y of -0.5 gives 30 degrees. The clamp is needed
  // because rounding can push the value just past 1, where asin has no result.
  f.pitch = glm::degrees(std::asin(std::clamp(-forward.y, -1.0f, 1.0f)));
  f.roll = glm::degrees(std::asin(std::clamp(-right.y, -1.0f, 1.0f)));
  f.fieldOfView = camera->FieldOfView();
  const glm::vec3 flat(forward.x, 0.0f, forward.z);
  // The height on the screen of a far point level with the camera, straight ahead, kept at 0.9 of
  // the far plane so that it stays within the clip range. Looking straight up or down leaves no
  // flat direction to normalise, hence no number.
  f.horizonY =
      glm::length(flat) > 1e-4f
          ? camera
                ->WorldToScreenPoint(
                    f.cameraPosition + glm::normalize(flat) * (camera->FarClipPlane() * 0.9f),
                    screen)
                .y
          : std::numeric_limits<float>::quiet_NaN();
  if (const auto* rig = camera->GetComponent<engine::CameraRig>()) {
    if (const engine::CameraView* view = rig->LiveView()) f.liveView = view->Object().Name();
    f.blending = rig->Blending();
  }

  // Without a user there is nothing to measure rivals against, so the whole block is skipped,
  // while near cover and labels are still measured below.
  if (const InputPlayerController* user = UserPlayer(scene, f.level)) {
    f.userFound = true;
    f.userInView = BodyOnScreen(user->Object(), *camera, screen);
    f.userPosition = user->GetTransform().Position();
    MeasureUserCover(scene, *camera, user->Object(), f);
    if (const auto* jump = user->GetComponent<PlayerJumpBehaviour>())
      f.userLongJump = jump->IsMakingLongJump();
    const LevelInfo* level = LevelInfo::Of(user->Object());
    for (const PlayerStateBehaviour* player : scene.FindAll<PlayerStateBehaviour>()) {
      if (&player->Object() == &user->Object()) continue;
      if (LevelInfo::Of(player->Object()) != level) continue;
      ++f.rivals;
      // Rival minus user, in world axes: a user at z 10 and a rival at z 14 give +4.
      f.rivalOffsets.push_back(player->GetTransform().Position() - f.userPosition);
      if (BodyOnScreen(player->Object(), *camera, screen)) ++f.rivalsInView;
    }
  }
  MeasureNearCover(scene, *camera, screen, f);
  MeasureLabels(scene, screen, f);
  return f;
}
