/*
 * Runs a layered state machine over animation clips and writes the resulting pose to the scene
 * objects below its own. Evaluate drives one step: Advance moves the layers' times, collects clip
 * events and takes transitions, Compose mixes the layers into shared channels and writes them out,
 * and Dispatch hands the events to the components. A channel is one property of one joint, found
 * by Bind before the first step after a controller is set. The runtime lists run parallel to the
 * controller's by index, so SetController has to rebuild them together.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/HandIk.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Fadable.h"

namespace engine {
namespace {

// Bounds the event scan when a long step covers a very short looping clip; loops beyond the first
// 64 of a step report no events.
constexpr int kMaxLoopsPerEvaluation = 64;

// Searches depth first: a child's whole subtree is looked through before the next sibling. With a
// "Head" deep below the first child and another as the second child, the deep one is found.
SceneObject* FindBelow(SceneObject& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    SceneObject& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (SceneObject* found = FindBelow(child, name)) return found;
  }
  return nullptr;
}

// "" is the root itself, "A/B" a path of children, a plain name the first such object below.
SceneObject* FindJoint(SceneObject& root, std::string_view path) {
  if (path.empty()) return &root;
  if (path.find('/') == std::string_view::npos) return FindBelow(root, path);
  SceneObject* at = &root;
  std::size_t start = 0;
  while (at && start <= path.size()) {
    // min turns a missing slash into the end of the path. "A/B" gives "A", then "B"; start is then
    // 4, past the size of 3, and the loop ends.
    const std::size_t end = std::min(path.find('/', start), path.size());
    at = at->FindChild(path.substr(start, end - start));
    start = end + 1;
  }
  return at;
}

Fadable* FadableOn(const SceneObject& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    if (auto* fadable = dynamic_cast<Fadable*>(&object.ComponentAt(i))) return fadable;
  }
  return nullptr;
}

glm::vec4 ReadChannel(SceneObject& object, AnimatedProperty property) {
  const Transform& t = object.GetTransform();
  switch (property) {
    case AnimatedProperty::LocalPosition:
      return glm::vec4(t.LocalPosition(), 0);
    case AnimatedProperty::LocalRotation: {
      const glm::quat q = t.LocalRotation();
      return glm::vec4(q.x, q.y, q.z, q.w);
    }
    case AnimatedProperty::LocalScale:
      return glm::vec4(t.LocalScale(), 0);
    case AnimatedProperty::Alpha: {
      const Fadable* fadable = FadableOn(object);
      // An object without a Fadable reads as fully opaque, and Compose later skips the write for
      // it.
      return glm::vec4(fadable ? fadable->Alpha() : 1.0f, 0, 0, 0);
    }
  }
  return glm::vec4(0);
}

glm::quat AsQuat(const glm::vec4& v) {
  // The channel holds x, y, z, w, while the glm constructor takes w first.
  return glm::quat(v.w, v.x, v.y, v.z);
}

// Rotation curves hold Euler degrees, but channels hold quaternions, so the angles are converted
// after the curve is read and the mixing works on quaternions.
glm::vec4 FromCurve(AnimatedProperty property, const glm::vec3& value) {
  if (property == AnimatedProperty::LocalRotation) {
    const glm::quat q = QuatFromEuler(value);
    return glm::vec4(q.x, q.y, q.z, q.w);
  }
  return glm::vec4(value, 0);
}

glm::vec4 Blend(AnimatedProperty property, const glm::vec4& a, const glm::vec4& b, float t) {
  // The ends return their input unchanged, so a finished fade or a full-weight layer gives exactly
  // the sampled value.
  if (t <= 0) return a;
  if (t >= 1) return b;
  if (property == AnimatedProperty::LocalRotation) {
    const glm::quat q = glm::normalize(glm::slerp(AsQuat(a), AsQuat(b), t));
    return glm::vec4(q.x, q.y, q.z, q.w);
  }
  return glm::mix(a, b, t);
}

// Clip time of a state's time: wrapped for a loop, held at the end otherwise.
float ClipTime(const AnimationClip& clip, float time) {
  // With a length of 2 s, a state time of 5 reads the clip at 1 when it loops and at 2 when it
  // does not. A looped time of -0.5 reads 1.5, as fmod keeps the sign.
  const float length = clip.Length();
  if (length <= 0) return 0;
  if (clip.Loop()) {
    const float wrapped = std::fmod(time, length);
    return wrapped < 0 ? wrapped + length : wrapped;
  }
  return std::clamp(time, 0.0f, length);
}

// The events whose time falls in (from, to], or [from, to] when the state has just begun.
void EventsBetween(const AnimationClip& clip, float from, float to, bool inclusive,
                   std::vector<AnimationEvent>& out) {
  // A state running backwards has to below from and reports no events.
  if (clip.Events().empty() || to < from) return;
  const float length = clip.Length();
  const auto take = [&](const AnimationEvent& e, float at) {
    // The open start keeps an event from firing twice: with steps 1 to 1.5 and 1.5 to 2, one at
    // 1.5 belongs to the first step alone. A fresh state has no earlier step, so its start counts
    // as well.
    if ((inclusive ? at >= from : at > from) && at <= to) out.push_back(e);
  };
  if (!clip.Loop() || length <= 0) {
    for (const AnimationEvent& e : clip.Events())
      take(e, e.time);
    return;
  }
  // State time runs on without wrapping, so the events are shifted by whole loops. For a 2 s clip
  // and a step from 1.8 to 2.6, loops 0 and 1 are scanned, and an event at 0.5 is taken at 2.5.
  const auto first = static_cast<long>(std::floor(from / length));
  const auto last = static_cast<long>(std::floor(to / length));
  for (long k = first; k <= last && k - first < kMaxLoopsPerEvaluation; ++k) {
    for (const AnimationEvent& e : clip.Events()) {
      if (e.time < length || (e.time == length && k == last)) {
        take(e, e.time + static_cast<float>(k) * length);
      }
    }
  }
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
  }
  return "?";
}

}  // namespace

// Drops the states, parameter values and channels of the old controller and starts the new one in
// its default states. Clearing bound_ makes the next Evaluate look up the joints again, which the
// new clips need.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  parameters_.clear();
  channels_.clear();
  bound_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    // Values of the four types are kept as one float, which lets Holds compare them alike. A
    // trigger starts unset whatever its default says.
    const float value = p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue;
    parameters_.push_back({p.type, value});
  }
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerRuntime runtime;
    runtime.weight = std::clamp(layer.weight, 0.0f, 1.0f);
    // Falls back to the first state when the default name matches none. A layer without states
    // gets -1, which Advance and Compose skip.
    int start = layer.states.empty() ? -1 : 0;
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
      if (layer.states[i].name == layer.defaultState) start = static_cast<int>(i);
    }
    runtime.current = start;
    layers_.push_back(std::move(runtime));
  }
}

// ---- parameters ----

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type) {
  return const_cast<Parameter*>(std::as_const(*this).FindParameter(name, type));
}

const Animator::Parameter* Animator::FindParameter(std::string_view name,
                                                   AnimatorParameterType type) const {
  // Name and type must both match, so asking for a bool under a float's name warns and gives null.
  // Index i is valid in both lists because SetController fills them in step.
  if (controller_) {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      if (controller_->parameters[i].name == name && parameters_[i].type == type)
        return &parameters_[i];
    }
  }
  WarnOnce(fmt::format("there is no {} parameter '{}'", TypeName(type), name));
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Trigger)) p->value = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Bool)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorParameterType::Bool);
  return p && p->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  // A NaN or infinite value is dropped and the old one stays, so conditions compare finite
  // numbers.
  if (!std::isfinite(value)) return;
  if (auto* p = FindParameter(name, AnimatorParameterType::Float)) p->value = value;
}

float Animator::GetFloat(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorParameterType::Float);
  return p ? p->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(name, AnimatorParameterType::Int))
    p->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
  const auto* p = FindParameter(name, AnimatorParameterType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

// ---- states ----

float Animator::NormalizedTime(const AnimatorLayer& layer, int state, float time) const {
  // Not wrapped for loops: 3 s into a 2 s clip is 1.5. A state without a clip, or with an empty
  // one, counts as finished at 1, so a transition with an exit time up to 1 can leave it at once.
  const auto& clip = layer.states[static_cast<std::size_t>(state)].clip;
  const float length = clip ? clip->Length() : 0.0f;
  return length > 0 ? time / length : 1.0f;
}

// Cuts to a state without a fade. A negative layer searches the layers in order and plays the
// first match; the others keep their states. An unknown state or a layer index out of range
// changes nothing and warns.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) return;
  if (!std::isfinite(normalizedTime)) normalizedTime = 0;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    if (layer >= 0 && static_cast<std::size_t>(layer) != l) continue;
    const AnimatorLayer& data = controller_->layers[l];
    for (std::size_t s = 0; s < data.states.size(); ++s) {
      if (data.states[s].name != state) continue;
      Enter(layers_[l], data, static_cast<int>(s), normalizedTime, 0);
      return;
    }
  }
  WarnOnce(fmt::format("there is no state '{}' to play on layer {}", state, layer));
}

AnimatorStateInfo Animator::CurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!controller_ || layer < 0 || layer >= LayerCount()) return info;
  const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
  if (runtime.current < 0) return info;
  const AnimatorLayer& data = controller_->layers[static_cast<std::size_t>(layer)];
  const AnimatorState& state = data.states[static_cast<std::size_t>(runtime.current)];
  // During a cross-fade this describes the state being entered, since Enter makes it current at
  // the start of the fade.
  info.name = state.name;
  info.normalizedTime = NormalizedTime(data, runtime.current, runtime.time);
  info.length = state.clip ? state.clip->Length() : 0.0f;
  info.loop = state.clip && state.clip->Loop();
  return info;
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return false;
  return layers_[static_cast<std::size_t>(layer)].previous >= 0;
}

float Animator::LayerWeight(int layer) const {
  if (layer < 0 || layer >= LayerCount()) return 0;
  return layer == 0 ? 1.0f : layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Layer 0 is the base and stays at full weight, so setting it is ignored here.
  if (layer <= 0 || layer >= LayerCount() || !std::isfinite(weight)) return;
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetSpeed(float speed) {
  // A negative speed becomes 0. At 0 the times stand still, but transitions whose conditions hold
  // are still taken.
  if (std::isfinite(speed)) speed_ = std::max(0.0f, speed);
}

// Makes a state current, by a cross-fade when fadeSeconds is positive and a state was already
// running, else by a cut. The old state and its time must be saved before they are overwritten.
// The start is a fraction of the clip: 0.5 of a 2 s clip begins at 1 s. The caller passes a valid
// state index.
void Animator::Enter(LayerRuntime& runtime, const AnimatorLayer& layer, int state, float normalized,
                     float fadeSeconds) {
  if (fadeSeconds > 0 && runtime.current >= 0) {
    runtime.previous = runtime.current;
    runtime.previousTime = runtime.time;
    runtime.fade = 0;
    runtime.fadeDuration = fadeSeconds;
  } else {
    runtime.previous = -1;
  }
  runtime.current = state;
  const auto& clip = layer.states[static_cast<std::size_t>(state)].clip;
  runtime.time = normalized * (clip ? clip->Length() : 0.0f);
  // Tells the next Advance to include events that lie exactly on the start time.
  runtime.fresh = true;
}

// The first parameter with the name decides, whatever its type. An unknown name makes the
// condition false in every mode, NotEqual and IfNot included, so the transition is not taken.
bool Animator::Holds(const AnimatorCondition& c) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (controller_->parameters[i].name != c.parameter) continue;
    const float v = parameters_[i].value;
    switch (c.mode) {
      case ConditionMode::If:
        return v != 0;
      case ConditionMode::IfNot:
        return v == 0;
      case ConditionMode::Greater:
        return v > c.threshold;
      case ConditionMode::Less:
        return v < c.threshold;
      case ConditionMode::Equals:
        return v == c.threshold;
      case ConditionMode::NotEqual:
        return v != c.threshold;
    }
  }
  return false;
}

// Returns the first transition that may be taken now, or null. Those without a source state, valid
// from anywhere, are tried before those of the current state; within each group the controller's
// order is the priority. The layer must have a current state, which Advance checks first.
const AnimatorTransition* Animator::Choose(std::size_t l) {
  const AnimatorLayer& layer = controller_->layers[l];
  const LayerRuntime& runtime = layers_[l];
  const std::string& current = layer.states[static_cast<std::size_t>(runtime.current)].name;
  const float normalized = NormalizedTime(layer, runtime.current, runtime.time);
  for (const bool anyState : {true, false}) {
    for (const AnimatorTransition& t : layer.transitions) {
      if (t.from.empty() != anyState) continue;
      // A transition from anywhere is skipped when it leads to the current state; otherwise it
      // would restart that state on each step while its condition holds.
      if (anyState ? t.to == current : t.from != current) continue;
      // With neither an exit time nor a condition there is nothing to wait for, and such a
      // transition is not taken.
      if (!t.hasExitTime && t.conditions.empty()) continue;
      // An exit time of 0.75 on a 2 s clip opens at 1.5 s and stays open, as the normalized time
      // keeps growing past 1.
      if (t.hasExitTime && normalized < t.exitTime) continue;
      if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                       [&](const AnimatorCondition& c) { return Holds(c); }))
        continue;
      return &t;
    }
  }
  return nullptr;
}

// Moves one layer on by a step and takes at most one transition. Events come from the current
// state; one that is fading out still moves but reports none. Layers share the parameters and run
// in order, so a trigger spent by layer 0 is already unset when layer 1 chooses.
void Animator::Advance(std::size_t l, float seconds, std::vector<AnimationEvent>& events) {
  LayerRuntime& runtime = layers_[l];
  if (runtime.current < 0) return;
  const AnimatorLayer& layer = controller_->layers[l];
  const AnimatorState& state = layer.states[static_cast<std::size_t>(runtime.current)];
  const float from = runtime.time;
  runtime.time += seconds * state.speed;
  if (state.clip) EventsBetween(*state.clip, from, runtime.time, runtime.fresh, events);
  runtime.fresh = false;

  if (runtime.previous >= 0) {
    const AnimatorState& old = layer.states[static_cast<std::size_t>(runtime.previous)];
    runtime.previousTime += seconds * old.speed;
    runtime.fade += seconds;
    if (runtime.fade >= runtime.fadeDuration) runtime.previous = -1;
    return;  // a cross-fade runs to its end before the next transition
  }
  const AnimatorTransition* t = Choose(l);
  if (!t) return;
  int target = -1;
  for (std::size_t s = 0; s < layer.states.size(); ++s) {
    if (layer.states[s].name == t->to) target = static_cast<int>(s);
  }
  if (target < 0) {
    // Returns before the triggers are spent, so they stay set when the target is missing.
    WarnOnce(fmt::format("a transition leads to a state '{}' that is not there", t->to));
    return;
  }
  // The triggers it used are spent, so that one trigger moves the machine on once.
  for (const AnimatorCondition& c : t->conditions) {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
      if (controller_->parameters[i].name == c.parameter &&
          parameters_[i].type == AnimatorParameterType::Trigger)
        parameters_[i].value = 0;
    }
  }
  Enter(runtime, layer, target, t->offset, t->duration);
  // A state entered at its start reports its first events in this same evaluation.
  const AnimatorState& next = layer.states[static_cast<std::size_t>(target)];
  // The window has zero width: it catches events exactly at the entry time, such as one at 0 when
  // the offset is 0. Clearing fresh afterwards keeps the next step from reporting them again.
  if (next.clip) EventsBetween(*next.clip, runtime.time, runtime.time, true, events);
  runtime.fresh = false;
}

// ---- pose ----

int Animator::FindChannel(SceneObject& object, AnimatedProperty property, std::size_t& added) {
  // Curves of different clips and layers that drive the same property of the same object share one
  // channel, which is what lets Compose blend them.
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].object.Id() == object.Id() && channels_[i].property == property)
      return static_cast<int>(i);
  }
  // A new channel starts from the object's present value, so a blend has a base before a clip has
  // written to it.
  channels_.push_back({Ref<SceneObject>(object), property, ReadChannel(object, property)});
  ++added;
  return static_cast<int>(channels_.size() - 1);
}

// Resolves the joint names of all clips to channel indices, so that Compose needs no name search
// per frame. Objects added or renamed afterwards go unnoticed until it runs again.
void Animator::Bind() {
  bound_ = true;
  channels_.clear();
  std::size_t added = 0;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    auto& channelOf = layers_[l].channelOf;
    channelOf.assign(layer.states.size(), {});
    for (std::size_t s = 0; s < layer.states.size(); ++s) {
      const auto& clip = layer.states[s].clip;
      if (!clip) continue;
      for (const ClipCurve& curve : clip->Curves()) {
        SceneObject* joint = FindJoint(Object(), curve.joint);
        if (!joint) {
          WarnOnce(fmt::format("clip '{}' animates a joint '{}' that is not there", clip->Name(),
                               curve.joint));
        }
        // A missing joint still takes a slot, as -1, because Compose pairs channelOf[s] with the
        // clip's curves by position.
        channelOf[s].push_back(joint ? FindChannel(*joint, curve.property, added) : -1);
      }
    }
  }
}

// Works in two passes: first the layers are mixed in order, each over what the lower ones left in
// the channels, then the touched channels are written to the objects. The objects thus get one
// final value instead of one per layer. A layer of weight 0 is skipped here, though Advance has
// still moved it and gathered its events.
void Animator::Compose() {
  const std::size_t n = channels_.size();
  std::vector<glm::vec4> from(n), to(n);
  std::vector<char> hasFrom(n), hasTo(n), touched(n, 0);
  const auto sample = [&](const LayerRuntime& runtime, const AnimatorLayer& layer, int state,
                          float time, std::vector<glm::vec4>& out, std::vector<char>& has) {
    // The buffers are reused from layer to layer, so old marks have to go before a state without a
    // clip returns early.
    std::fill(has.begin(), has.end(), 0);
    const auto& clip = layer.states[static_cast<std::size_t>(state)].clip;
    if (!clip) return;
    const float clipTime = ClipTime(*clip, time);
    const auto& channelOf = runtime.channelOf[static_cast<std::size_t>(state)];
    for (std::size_t c = 0; c < clip->Curves().size(); ++c) {
      const int channel = channelOf[c];
      if (channel < 0) continue;
      const ClipCurve& curve = clip->Curves()[c];
      out[static_cast<std::size_t>(channel)] =
          FromCurve(curve.property, curve.curve.Evaluate(clipTime));
      has[static_cast<std::size_t>(channel)] = 1;
    }
  };
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const LayerRuntime& runtime = layers_[l];
    const AnimatorLayer& layer = controller_->layers[l];
    const float weight = l == 0 ? 1.0f : runtime.weight;
    if (runtime.current < 0 || weight <= 0) continue;
    sample(runtime, layer, runtime.current, runtime.time, to, hasTo);
    const bool fading = runtime.previous >= 0 && runtime.fadeDuration > 0;
    // 0.1 s into a fade of 0.4 s the new state counts for 0.25; without a fade it counts in full.
    const float blend = fading ? std::clamp(runtime.fade / runtime.fadeDuration, 0.0f, 1.0f) : 1;
    if (fading) {
      sample(runtime, layer, runtime.previous, runtime.previousTime, from, hasFrom);
    } else {
      std::fill(hasFrom.begin(), hasFrom.end(), 0);
    }
    for (std::size_t c = 0; c < n; ++c) {
      if (!hasTo[c] && !hasFrom[c]) continue;
      Channel& channel = channels_[c];
      const glm::vec4 base = channel.value;
      // When one side of a fade does not animate this channel, the value below the layer stands in
      // for it, so the property eases to or from that value instead of jumping.
      const glm::vec4 a = hasFrom[c] ? from[c] : base;
      const glm::vec4 b = hasTo[c] ? to[c] : base;
      const glm::vec4 layerValue = Blend(channel.property, a, b, blend);
      channel.value = Blend(channel.property, base, layerValue, weight);
      touched[c] = 1;
    }
  }
  for (std::size_t c = 0; c < n; ++c) {
    // Properties that no running clip drives are left alone, so other code can still move them.
    if (!touched[c]) continue;
    SceneObject* object = channels_[c].object.Get();
    // The object may have been destroyed since Bind; its channel is then passed over.
    if (!object) continue;
    const glm::vec4& v = channels_[c].value;
    Transform& t = object->GetTransform();
    switch (channels_[c].property) {
      case AnimatedProperty::LocalPosition:
        t.SetLocalPosition(glm::vec3(v));
        break;
      case AnimatedProperty::LocalRotation:
        t.SetLocalRotation(glm::normalize(AsQuat(v)));
        break;
      case AnimatedProperty::LocalScale:
        t.SetLocalScale(glm::vec3(v));
        break;
      case AnimatedProperty::Alpha:
        if (Fadable* fadable = FadableOn(*object)) fadable->SetAlpha(v.x);
        break;
    }
  }
}

void Animator::Dispatch(const std::vector<AnimationEvent>& events) {
  // A hook may destroy this object, so it is looked up anew for each event and the rest are
  // dropped once it is gone.
  const Ref<SceneObject> self(Object());
  for (const AnimationEvent& event : events) {
    SceneObject* object = self.Get();
    if (!object) return;
    // Hooks may add or remove components: collect handles first, check each before the call.
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
      Component& c = object->ComponentAt(i);
      if (dynamic_cast<AnimationEventReceiver*>(&c) && !c.PendingDestroy())
        receivers.emplace_back(c);
    }
    bool handled = false;
    for (const Ref<Component>& receiver : receivers) {
      // The call stands before the ||, so later receivers still get the event after one has
      // handled it. A receiver removed by an earlier hook gives null and is passed over.
      if (auto* r = dynamic_cast<AnimationEventReceiver*>(receiver.Get()))
        handled = r->ReceiveAnimationEvent(event) || handled;
    }
    if (!handled)
      WarnOnce(fmt::format("nothing on '{}' takes the event '{}'", Name(), event.function));
  }
}

// The order matters. Layers advance before the pose is composed, so that it shows the new times,
// and the hand IK solves on top of that pose. Events go out last, from a local list of copies, so
// a hook can call Play or SetController without disturbing the loops over the layers.
void Animator::Evaluate(float seconds) {
  if (!controller_) return;
  if (!bound_) Bind();
  // A bad or negative step counts as 0: time stands still, but the pose is still written.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  seconds *= speed_;
  std::vector<AnimationEvent> events;
  for (std::size_t l = 0; l < layers_.size(); ++l)
    Advance(l, seconds, events);
  // A presentation-only animator in a scene without presentation skips the pose work, yet its
  // states still advance and its events still fire.
  if (!presentationOnly_ || GetScene().Presentation()) {
    Compose();
    for (HandIk* ik : Object().GetComponents<HandIk>()) {
      if (ik->IsActiveAndEnabled()) ik->Solve();
    }
  }
  Dispatch(events);
}

void Animator::OnLateUpdate() {
  const Clock& clock = GetScene().GetClock();
  Evaluate(realTime_ ? clock.RealDeltaTime() : clock.FrameDeltaTime());
}

// Remembers the text itself, so a lookup that fails on each frame logs once, while the same fault
// under another name still gets its own line.
void Animator::WarnOnce(const std::string& what) const {
  if (warned_.insert(what).second) LogWarning("anim: {}", what);
}

}  // namespace engine
