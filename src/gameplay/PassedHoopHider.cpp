#include "gameplay/PassedHoopHider.h"

#include <algorithm>
#include <cmath>

#include "gameplay/HoopBase.h"
#include "gameplay/Lane.h"
#include "gameplay/LanePart.h"
#include "gameplay/Level.h"
#include "platform/render/Drawable.h"
#include "platform/scene/SceneObject.h"

namespace {

// The player's own surroundings (its trampoline below, the ball it holds) are not in front of it.
constexpr float kShortOfBody = 0.6f;
constexpr int kPassedHoopsLookedAt = 2;
// Closer to the camera than this, a hoop left behind only fills the picture's edge.
constexpr float kNearCamera = 8.0f;

float DistanceToBox(const glm::vec3& point, const engine::Bounds& box) {
  return glm::length(glm::max(glm::max(box.min - point, point - box.max), glm::vec3(0.0f)));
}

engine::Bounds DrawnBounds(const HoopBase& hoop, bool includeHidden) {
  return engine::Drawable::DrawnBounds(hoop.Object(), includeHidden);
}

}  // namespace

bool PassedHoopHider::SegmentCrosses(const glm::vec3& from, const glm::vec3& to,
                                     const glm::vec3& min, const glm::vec3& max) {
  const glm::vec3 d = to - from;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-8f) {
      if (from[axis] < min[axis] || from[axis] > max[axis]) return false;
      continue;
    }
    float t0 = (min[axis] - from[axis]) / d[axis];
    float t1 = (max[axis] - from[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

void PassedHoopHider::ShowAll() {
  for (Hidden& h : hidden)
    for (engine::Ref<engine::Drawable>& d : h.drawables)
      if (engine::Drawable* drawable = d.Get()) drawable->SetEnabled(true);
  hidden.clear();
}

void PassedHoopHider::Update(const Level& level, const glm::vec3& eye, const glm::vec3& body) {
  const float length = glm::length(body - eye);
  if (!level.UserLane() || length <= kShortOfBody) {
    ShowAll();
    return;
  }
  const glm::vec3 end = eye + (body - eye) * ((length - kShortOfBody) / length);
  const auto inTheWay = [&](const engine::Bounds& b) {
    return !b.IsEmpty() &&
           (SegmentCrosses(eye, end, b.min, b.max) || DistanceToBox(eye, b) < kNearCamera);
  };
  // The last hoops of every lane that its player and the user have both left behind (the
  // current lane part's too, once flown past). A hoop still ahead of its player is the player's
  // target and always shows.
  std::vector<HoopBase*> passed;
  for (const auto& lane : level.Lanes()) {
    const engine::SceneObject* player = lane ? lane->Player() : nullptr;
    if (!player) continue;
    const float behind = std::min(player->GetTransform().Position().z, body.z);
    const int current = lane->CurrentPlayerLanePartIndex();
    for (int k = std::max(current - kPassedHoopsLookedAt, 0); k <= current; ++k) {
      const LanePart* part = lane->LanePartAt(k);
      HoopBase* hoop = part ? part->Object().GetComponentInChildren<HoopBase>() : nullptr;
      if (hoop && DrawnBounds(*hoop, true).max.z < behind) passed.push_back(hoop);
    }
  }

  // Shown again once clear of the line, or no longer among the hoops looked at.
  std::erase_if(hidden, [&](Hidden& h) {
    const HoopBase* hoop = h.hoop.Get();
    const bool keep = hoop && std::find(passed.begin(), passed.end(), hoop) != passed.end() &&
                      [&] { return inTheWay(DrawnBounds(*hoop, true)); }();
    if (keep) return false;
    for (engine::Ref<engine::Drawable>& d : h.drawables)
      if (engine::Drawable* drawable = d.Get()) drawable->SetEnabled(true);
    return true;
  });

  for (HoopBase* hoop : passed) {
    if (std::any_of(hidden.begin(), hidden.end(),
                    [&](const Hidden& h) { return h.hoop.Get() == hoop; }))
      continue;
    if (!inTheWay(DrawnBounds(*hoop, false))) continue;
    Hidden h{hoop, {}};
    for (engine::Drawable* d : hoop->Object().GetComponentsInChildren<engine::Drawable>()) {
      if (!d->Enabled()) continue;
      d->SetEnabled(false);
      h.drawables.emplace_back(d);
    }
    hidden.push_back(std::move(h));
  }
}
