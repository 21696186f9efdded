#pragma once
// A clip: keyframed curves on named joints' local position, rotation (Euler degrees), scale or
// alpha (of a Fadable component on the joint), and events at times in the clip. Joints are named
// as scene objects below the animator's object ("Head", or a path "Body/Head"); "" is the
// animator's object itself.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/AnimationEvent.h"

namespace engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, Alpha };

struct ClipCurve {
  std::string joint;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  AnimationCurve curve;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  // A length of 0 means the time of the last key.
  AnimationClip(std::string name, float length, bool loop);

  // From data; bad curves, keys and events are skipped with a log line (naming `source`, the
  // file, when given), and a clip that is not an object at all gives nothing.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& data,
                                               std::string_view source = {});

  const std::string& Name() const { return name_; }
  float Length() const;
  bool Loop() const { return loop_; }
  const std::vector<ClipCurve>& Curves() const { return curves_; }
  const std::vector<AnimationEvent>& Events() const { return events_; }

  AnimationClip& AddCurve(std::string joint, AnimatedProperty property, AnimationCurve curve);
  // Kept in time order.
  AnimationClip& AddEvent(AnimationEvent event);

 private:
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<ClipCurve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
