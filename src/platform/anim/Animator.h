#pragma once
// Runs an AnimatorController on the joints below its object: each layer is in one state (or
// cross-fading from one to the next), its clip's curves are written to the joints, its events
// call named hooks on the object's components, and then any HandIk on the object bends the arms
// to their goals.
//
// Evaluated in OnLateUpdate, so parameters set in any OnUpdate are seen in the same frame, on
// game time or real time. A disabled animator (or one on an inactive object) writes nothing:
// its pose stays as it was, and it goes on from the same state when enabled again.
// A joint that no state of a layer animates, or that the current state's clip leaves out, keeps
// the value last written to it. Layers after the first blend over the ones before by weight.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  // Seconds in the state over the clip's length: past 1 for a finished or a looping clip
  // (2.5 is halfway through the third loop); 1 for a state without a clip.
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;
  bool IsName(std::string_view state) const { return name == state; }
};

class Animator : public Component {
 public:
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }
  // Starts every layer in its default state with every parameter at its default.
  void SetController(std::shared_ptr<const AnimatorController> controller);

  // Parameters. Unknown names and names of another type are ignored with a log line.
  // A trigger stays set until a transition uses it (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;

  // Jumps to the state at the normalized time, ending any cross-fade; on layer -1, the first
  // layer that has the state. Applied at the next evaluation.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo CurrentStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  int LayerCount() const { return static_cast<int>(layers_.size()); }
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  bool RealTime() const { return realTime_; }
  void SetRealTime(bool realTime) { realTime_ = realTime; }
  // A pose only seen, never read by the game (a character's limbs): a scene without
  // presentation advances its states and delivers its events, but writes no pose.
  bool PresentationOnly() const { return presentationOnly_; }
  void SetPresentationOnly(bool only) { presentationOnly_ = only; }

  // Advances by the seconds and writes the pose, as each frame does; for a pose wanted now.
  void Evaluate(float seconds);
  // Finds the joints again (after the tree below has changed).
  void Rebind() { bound_ = false; }

  void OnLateUpdate() override;

 private:
  struct Channel {
    Ref<SceneObject> object;
    AnimatedProperty property;
    glm::vec4 value;  // the last written: a position or scale in xyz, a rotation as x, y, z, w
  };
  struct LayerRuntime {
    int current = -1;
    float time = 0;
    bool fresh = true;  // events at the state's very start are still due
    int previous = -1;  // fading out
    float previousTime = 0;
    float fade = 0;
    float fadeDuration = 0;
    float weight = 1;
    std::vector<std::vector<int>> channelOf;  // per state, per curve: the channel, or -1
  };
  struct Parameter {
    AnimatorParameterType type;
    float value;
  };

  void Bind();
  int FindChannel(SceneObject& object, AnimatedProperty property, std::size_t& added);
  Parameter* FindParameter(std::string_view name, AnimatorParameterType type);
  const Parameter* FindParameter(std::string_view name, AnimatorParameterType type) const;
  void Advance(std::size_t layer, float seconds, std::vector<AnimationEvent>& events);
  const AnimatorTransition* Choose(std::size_t layer);
  bool Holds(const AnimatorCondition& condition) const;
  void Enter(LayerRuntime& runtime, const AnimatorLayer& layer, int state, float normalized,
             float fadeSeconds);
  float NormalizedTime(const AnimatorLayer& layer, int state, float time) const;
  void Compose();
  void Dispatch(const std::vector<AnimationEvent>& events);
  void WarnOnce(const std::string& what) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRuntime> layers_;
  std::vector<Parameter> parameters_;
  std::vector<Channel> channels_;
  mutable std::set<std::string> warned_;  // each problem is logged once
  float speed_ = 1;
  bool realTime_ = false;
  bool presentationOnly_ = false;
  bool bound_ = false;
};

}  // namespace engine
