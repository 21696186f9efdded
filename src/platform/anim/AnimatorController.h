#pragma once
// What an Animator runs: parameters (triggers, bools, floats, ints) and layers of states, each
// state playing a clip, with transitions between them on conditions and exit times. Made in code
// or read from a JSON resource; shared, read-only, by every animator that runs it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

class Resources;

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  // bools: non-zero is true
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If and IfNot read a trigger or a bool; the others compare a float or int with the threshold.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state (but not into the state it is in)
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With an exit time, the transition waits until the state's normalized time reaches it.
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;  // seconds of cross-fade
  float offset = 0;    // normalized time the next state starts at
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // none: the state holds whatever pose there is
  float speed = 1;
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;          // the first layer always counts fully
  std::string defaultState;  // the first state when empty
  std::vector<AnimatorState> states;
  // Checked in order; transitions from any state before the others.
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  // From data: {"parameters": [...], "clips": [...], "layers": [...]}. Bad parts are skipped with
  // a log line (naming `source`, the file, when given, else the name); nothing when the data is
  // not a controller at all.
  static std::optional<AnimatorController> FromJson(const nlohmann::json& data, std::string name,
                                                    std::string_view source = {});
  // From a resource by name (a JSON file in the assets); nullptr, with a log line naming the
  // file, when it is missing or unreadable.
  static std::shared_ptr<const AnimatorController> Load(const Resources& resources,
                                                        std::string_view name);
};

}  // namespace engine
