/*
 * Loads the animation that panels open and close with, and falls back on a copy in the code when
 * the asset fails. Load reads the controller and passes it to Problem, which picks the panel
 * layer, finds the opening and closing clips on it through ClipState and runs the clip checks on
 * them in turn. The checks share one convention: an empty string means nothing was found, and the
 * first text that is not empty ends the check and goes into the log line.
 */
#include "ui/DefaultPanelController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "ui/NuboPanel.h"

namespace Nuboworks::Panels {
namespace {

// The shipped controller, kept in the code for when the asset cannot be used.
constexpr const char* kBuiltIn = R"json(
{
  "parameters": [
    {"name": "Open", "type": "trigger"},
    {"name": "Close", "type": "trigger"}
  ],
  "clips": [
    {
      "name": "Open",
      "length": 0.3,
      "loop": false,
      "curves": [
        {"joint": "", "property": "scale", "keys": [
          {"t": 0, "v": 0.85}, {"t": 0.2, "v": 1.04}, {"t": 0.3, "v": 1}
        ]},
        {"joint": "", "property": "alpha", "smooth": false, "keys": [
          {"t": 0, "v": 0}, {"t": 0.15, "v": 1}
        ]}
      ],
      "events": [{"t": 0.3, "function": "OnOpened"}]
    },
    {
      "name": "Close",
      "length": 0.2,
      "loop": false,
      "curves": [
        {"joint": "", "property": "scale", "keys": [
          {"t": 0, "v": 1}, {"t": 0.2, "v": 0.85}
        ]},
        {"joint": "", "property": "alpha", "smooth": false, "keys": [
          {"t": 0, "v": 1}, {"t": 0.2, "v": 0}
        ]}
      ],
      "events": [{"t": 0.2, "function": "OnClosed"}]
    }
  ],
  "layers": [
    {
      "name": "Base Layer",
      "default": "Closed",
      "states": [
        {"name": "Closed"},
        {"name": "Open", "clip": "Open"},
        {"name": "Close", "clip": "Close"}
      ],
      "transitions": [
        {"from": "*", "to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}]},
        {"from": "*", "to": "Close", "conditions": [{"parameter": "Close", "mode": "If"}]}
      ]
    }
  ]
}
)json";

constexpr std::string_view kOpenTrigger = "Open";
constexpr std::string_view kCloseTrigger = "Close";
// How close to whole an open panel must be shown.
constexpr float kShownTolerance = 0.01f;

std::string ClipProblem(const engine::AnimationClip& clip, std::string_view role) {
  const float length = clip.Length();
  // Negated so that a NaN length is refused here; it would slip through both a plain length <= 0
  // and the limit below.
  if (!(length > 0.0f)) return fmt::format("the {} clip '{}' takes no time", role, clip.Name());
  // A clip of exactly kMaxClipSeconds still passes.
  if (length > DefaultPanelController::kMaxClipSeconds) {
    return fmt::format("the {} clip '{}' takes {} s, over the {} s a panel may take", role,
                       clip.Name(), length, DefaultPanelController::kMaxClipSeconds);
  }
  return {};
}

// An open panel is at its full size and fully opaque, whatever its clip did on the way.
std::string OpenedLookProblem(const engine::AnimationClip& clip) {
  // Only the values at the clip's end count: the built-in opening clip swells to 1.04 at 0.2 s but
  // ends at scale 1, so it passes.
  const float end = clip.Length();
  for (const engine::ClipCurve& c : clip.Curves()) {
    // An empty joint means the panel itself; curves on named joints are not judged.
    if (!c.joint.empty()) continue;
    const glm::vec3 value = c.curve.Evaluate(end);
    // Opacity is read from x alone. An end value of 0.995 is within the tolerance and 0.95 is
    // refused; NaN is refused too, since <= is false for it.
    if (c.property == engine::AnimatedProperty::Alpha &&
        !(std::abs(value.x - 1.0f) <= kShownTolerance)) {
      return fmt::format("the opening clip '{}' leaves the panel at opacity {}", clip.Name(),
                         value.x);
    }
    if (c.property == engine::AnimatedProperty::LocalScale &&
        !(glm::all(
            glm::lessThanEqual(glm::abs(value - glm::vec3(1.0f)), glm::vec3(kShownTolerance))))) {
      return fmt::format("the opening clip '{}' leaves the panel at scale {}", clip.Name(),
                         value.x);
    }
  }
  return {};
}

std::string_view PropertyName(engine::AnimatedProperty property) {
  switch (property) {
    case engine::AnimatedProperty::LocalPosition:
      return "position";
    case engine::AnimatedProperty::LocalRotation:
      return "rotation";
    case engine::AnimatedProperty::LocalScale:
      return "scale";
    case engine::AnimatedProperty::Alpha:
      return "opacity";
  }
  return "look";
}

// A closed panel keeps what its closing clip left; opening must bring each of those back, or a
// panel opens faded out or shrunk.
std::string RestoreProblem(const engine::AnimationClip& opening,
                           const engine::AnimationClip& closing) {
  for (const engine::ClipCurve& c : closing.Curves()) {
    if (!c.joint.empty()) continue;
    // One opening curve on the same property is enough here: the built-in closing clip changes
    // scale and alpha, and the opening one has a curve for both. Where opacity and scale end up is
    // checked by OpenedLookProblem.
    const bool restored = std::any_of(
        opening.Curves().begin(), opening.Curves().end(),
        [&c](const engine::ClipCurve& o) { return o.joint.empty() && o.property == c.property; });
    if (!restored) {
      return fmt::format(
          "the closing clip '{}' changes the panel's {}, which the opening clip '{}' never "
          "brings back",
          closing.Name(), PropertyName(c.property), opening.Name());
    }
  }
  return {};
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> DefaultPanelController::BuiltIn() {
  // parse throws on malformed text and the optional is dereferenced directly, so kBuiltIn has to
  // stay text that FromJson accepts.
  std::optional<engine::AnimatorController> controller = engine::AnimatorController::FromJson(
      nlohmann::json::parse(kBuiltIn), "Built-in Panel Controller");
  return std::make_shared<const engine::AnimatorController>(std::move(*controller));
}

std::shared_ptr<const engine::AnimatorController> DefaultPanelController::Load(
    const engine::Resources& resources) {
  const std::string file = resources.FileOf(NuboPanel::kDefaultController).string();
  std::shared_ptr<const engine::AnimatorController> controller =
      engine::AnimatorController::Load(resources, NuboPanel::kDefaultController);
  // A null controller becomes a problem text too, so an unreadable asset and a refused one take
  // the same way to the fallback.
  const std::string problem = controller ? Problem(*controller) : std::string("it cannot be read");
  if (problem.empty()) return controller;
  engine::LogWarning("panels: {}: {}; panels open and close with the built-in animation", file,
                     problem);
  return BuiltIn();
}

std::string DefaultPanelController::Problem(const engine::AnimatorController& controller) {
  // Has to come first: PanelLayer returns 0 for an empty list, and indexing layers with it would
  // be out of range.
  if (controller.layers.empty()) return "it has no layer";
  const engine::AnimatorLayer& layer = controller.layers[PanelLayer(controller)];
  const engine::AnimatorState* opening = ClipState(layer, NuboPanel::kOpenedState, kOpenTrigger);
  if (!opening) return fmt::format("layer '{}' has no opening clip", layer.name);
  if (std::string bad = ClipProblem(*opening->clip, "opening"); !bad.empty()) return bad;
  if (std::string bad = OpenedLookProblem(*opening->clip); !bad.empty()) return bad;
  // Without a closing clip a panel closes by playing the opening one backwards.
  if (const auto* closing = ClipState(layer, NuboPanel::kClosedState, kCloseTrigger)) {
    if (std::string bad = ClipProblem(*closing->clip, "closing"); !bad.empty()) return bad;
    if (std::string bad = RestoreProblem(*opening->clip, *closing->clip); !bad.empty()) return bad;
  }
  return {};
}

// Starts from 0 so that an unmatched name gives the first layer; when several layers bear the
// name, the last one wins.
std::size_t DefaultPanelController::PanelLayer(const engine::AnimatorController& controller) {
  std::size_t layer = 0;
  for (std::size_t i = 0; i < controller.layers.size(); ++i) {
    if (controller.layers[i].name == NuboPanel::kAnimatorLayer) layer = i;
  }
  return layer;
}

// Looks by state name first, then by trigger: in the built-in controller the trigger Open matches
// the transition to the state Open, which has a clip. States without a clip, such as Closed there,
// are passed over, so callers can use the clip of a result without testing it. The pointer is into
// the layer's own states and is good only as long as they are.
const engine::AnimatorState* DefaultPanelController::ClipState(const engine::AnimatorLayer& layer,
                                                               std::string_view stateName,
                                                               std::string_view trigger) {
  for (const auto& state : layer.states) {
    if (state.name == stateName && state.clip) return &state;
  }
  for (const auto& transition : layer.transitions) {
    for (const auto& condition : transition.conditions) {
      if (condition.parameter != trigger) continue;
      for (const auto& state : layer.states) {
        if (state.name == transition.to && state.clip) return &state;
      }
    }
  }
  return nullptr;
}

}  // namespace Nuboworks::Panels
