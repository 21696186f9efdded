#pragma once
// A perspective camera looking along its object's forward (+z), with +x to its right and +y up,
// so a point to the camera's right shows on the right of the screen. It follows its object.

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Color.h"
#include "platform/render/ScreenMetrics.h"
#include "platform/scene/Component.h"

namespace engine {

class Camera : public Component {
 public:
  // Vertical field of view in degrees, clamped to [1, 179].
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float NearClipPlane() const { return near_; }
  float FarClipPlane() const { return far_; }
  // Ignored, with a log line, unless 0 < near < far.
  void SetClipPlanes(float nearPlane, float farPlane);
  const Color& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const Color& color) { background_ = color; }
  // Cameras draw in increasing depth; the first one clears the screen to its background.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }

  // A shake on top of the object's placement, in the camera's own space (metres and Euler
  // degrees). It moves the view only: the object's transform, the rest placement, never changes.
  const glm::vec3& ShakePosition() const { return shakePosition_; }
  const glm::vec3& ShakeRotation() const { return shakeRotation_; }
  void SetShakeOffset(const glm::vec3& position, const glm::vec3& rotationDegrees);

  // World to view space (x right, y up, z forward, in world units), shake included.
  glm::mat4 ViewMatrix() const;
  // View space to clip space; depth maps near..far to -1..1.
  glm::mat4 ProjectionMatrix(float aspect) const;

  // Pixels from the bottom-left corner of the screen (y up); z is the distance in front of the
  // camera (negative behind it).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, const ScreenMetrics& screen) const;
  // On the scene's renderer's screen (540 by 960 when the scene has no renderer).
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The inverse: screen x and y in pixels, z the distance in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, const ScreenMetrics& metrics) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

  // Whether any part of the box lies inside the view (conservative at the frustum's corners).
  bool Sees(const Bounds& world, float aspect) const;

  // The screen of the scene's renderer, or the default one.
  ScreenMetrics Screen() const;

 protected:
  // The renderer lists the cameras from the scene's registry, every frame.
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Color background_{0.62f, 0.80f, 0.95f, 1.0f};
  float depth_ = 0;
  glm::vec3 shakePosition_{0.0f};
  glm::vec3 shakeRotation_{0.0f};
};

}  // namespace engine
