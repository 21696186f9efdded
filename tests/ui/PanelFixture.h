#pragma once
// A headless scene with input, a null renderer, a canvas and the panel manager, and panels that
// write each hook they get to the recorder as "<name> <hook>".

#include <functional>
#include <string>
#include <type_traits>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/SceneFixture.h"
#include "ui/NuboPanel.h"
#include "ui/PanelManager.h"

namespace panels_testing {

using Nuboworks::Panels::NuboPanel;
using Nuboworks::Panels::PanelManager;
using Nuboworks::Panels::PanelState;
using Nuboworks::Panels::PanelType;

class RecordingPanel : public NuboPanel {
 public:
  RecordingPanel(testing_support::Recorder& rec, std::string name)
      : rec_(&rec), name_(std::move(name)) {}

  void OnInit() override { Add("OnInit"); }
  void OnOpen() override { Add("OnOpen"); }
  void OnOpenEnd() override { Add("OnOpenEnd"); }
  void OnClose() override { Add("OnClose"); }
  void OnCloseEnd() override { Add("OnCloseEnd"); }
  void PanelUpdate() override { ++updates; }

  int updates = 0;

 private:
  void Add(const char* hook) { rec_->Add(name_ + " " + hook); }

  testing_support::Recorder* rec_;  // the fixture's, which outlives the scene
  std::string name_;
};

// A second screen kind, for look-ups by type.
class OtherPanel : public RecordingPanel {
 public:
  using RecordingPanel::RecordingPanel;
};

class PanelFixture : public testing_support::SceneFixture {
 protected:
  PanelFixture() {
    GetScene().AddSystem<engine::Input>();
    GetScene().AddSystem<engine::NullRenderer>(GetScene());
    canvas_ = &Create("Canvas").AddComponent<engine::Canvas>().Object();
  }

  void AddManager() { Create("Panels").AddComponent<PanelManager>(); }

  // A panel set up by `configure` before it registers (as scene data is).
  template <class T = RecordingPanel>
  T& MakePanel(const std::string& name, engine::SceneObject* parent = nullptr,
               const std::type_identity_t<std::function<void(T&)>>& configure = {}) {
    auto& object = Create(name, parent ? parent : canvas_);
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>().Stretch();
    T& panel = object.template AddComponent<T>(Rec(), name);
    if (configure) configure(panel);
    object.SetActive(true);
    return panel;
  }

  // Frames until the panel is in the state; false when it is not within the limit.
  bool StepUntil(const NuboPanel& panel, PanelState state, int maxFrames = 120) {
    for (int i = 0; i < maxFrames && panel.GetPanelState() != state; ++i)
      Step();
    return panel.GetPanelState() == state;
  }

  engine::SceneObject& CanvasObject() { return *canvas_; }

 private:
  engine::SceneObject* canvas_ = nullptr;
};

}  // namespace panels_testing
