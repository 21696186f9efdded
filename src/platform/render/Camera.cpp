/*
 * Derives view and projection matrices from the object's transform and the lens settings, then
 * uses them to map points between world and screen and to test boxes against the view. Nothing is
 * cached: each call builds its matrices afresh, so a change to the transform, lens or shake shows
 * in the very next query. The overloads without screen metrics fetch them through Screen() and
 * forward to the ones that take them.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace engine {

void Camera::SetFieldOfView(float degrees) {
  if (!std::isfinite(degrees)) return;
  fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Written as a negation so that NaN is refused too, since every comparison with NaN is false. An
  // infinite far plane would pass the ordering test, hence the separate check.
  if (!(nearPlane > 0 && farPlane > nearPlane) || !std::isfinite(farPlane)) {
    LogWarning("camera '{}': clip planes {}..{} ignored", Name(), nearPlane, farPlane);
    return;
  }
  near_ = nearPlane;
  far_ = farPlane;
}

void Camera::SetShakeOffset(const glm::vec3& position, const glm::vec3& rotationDegrees) {
  const auto finite3 = [](const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  // One bad component zeroes both vectors, because a NaN in the view matrix would spread to every
  // point it transforms.
  const bool finite = finite3(position) && finite3(rotationDegrees);
  shakePosition_ = finite ? position : glm::vec3(0.0f);
  shakeRotation_ = finite ? rotationDegrees : glm::vec3(0.0f);
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The rotation is normalized so that the matrix stays a pure rotation, and the transform's scale
  // is left out. The shake is multiplied on the right below, which makes it act along the camera's
  // own axes.
  glm::mat4 placement =
      glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(glm::normalize(t.Rotation()));
  // Exactly the rest view when there is no shake, not one rounded through an identity offset.
  if (shakePosition_ != glm::vec3(0.0f) || shakeRotation_ != glm::vec3(0.0f))
    placement = placement * glm::translate(glm::mat4(1.0f), shakePosition_) *
                glm::mat4_cast(QuatFromEuler(shakeRotation_));
  return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // Left-handed, so clip w equals the view-space z. An aspect that is zero, negative or NaN falls
  // back to 1.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect > 0 ? aspect : 1.0f, near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const ScreenMetrics& screen) const {
  const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix(screen.Aspect()) * view;
  // Keeps the division finite for points level with the camera. A point behind it keeps its
  // negative w, so its x and y come out mirrored and callers must check the sign of z.
  const float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
  const glm::vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.width),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(screen.height), view.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return WorldToScreenPoint(world, Screen());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const ScreenMetrics& metrics) const {
  const float w = static_cast<float>(std::max(metrics.width, 1));
  const float h = static_cast<float>(std::max(metrics.height, 1));
  const float ndcX = screen.x / w * 2.0f - 1.0f;
  const float ndcY = screen.y / h * 2.0f - 1.0f;
  const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
  // Undoes the projection by hand: at distance z the view reaches tanHalf * z up from its centre.
  // With a 60 degree field of view and z = 10, the top edge lies about 5.77 units up. At z = 0
  // every pixel gives the camera's own position.
  const glm::vec3 view(ndcX * tanHalf * metrics.Aspect() * screen.z, ndcY * tanHalf * screen.z,
                       screen.z);
  return glm::vec3(glm::inverse(ViewMatrix()) * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ScreenToWorldPoint(screen, Screen());
}

bool Camera::Sees(const Bounds& world, float aspect) const {
  if (world.IsEmpty()) return false;
  const glm::mat4 m = ProjectionMatrix(aspect) * ViewMatrix();
  // Planes of the view volume, from the rows of the matrix; inside is where a.p + d >= 0.
  const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // Left, right, bottom, top, near and far. They are not normalized, which is enough here because
  // only the sign of the distance is used.
  const std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                           row3 - row1, row3 + row2, row3 - row2};
  for (const glm::vec4& p : planes) {
    // The corner of the box furthest along the plane's normal.
    const glm::vec3 far(p.x >= 0 ? world.max.x : world.min.x, p.y >= 0 ? world.max.y : world.min.y,
                        p.z >= 0 ? world.max.z : world.min.z);
    // If even this corner is outside one plane, the whole box is. A box beyond a frustum corner
    // may fail no single plane and still count as seen.
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

ScreenMetrics Camera::Screen() const {
  if (const Renderer* r = GetScene().GetSystem<Renderer>()) return r->Screen();
  return {};
}

void Camera::OnEnable() {
  GetScene().Registry<Camera>().Add(*this);
}

void Camera::OnDisable() {
  GetScene().Registry<Camera>().Remove(*this);
}

}  // namespace engine
