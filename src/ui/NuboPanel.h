#pragma once
// The base of every screen. A panel is opened and closed on request; the panel engine drives its
// opening and closing animation, makes it wait for related panels where its properties say so,
// and tells the screen about each step through the hooks below, which screens override:
//   OnInit       once in the panel's life, when it is first registered
//   OnOpen       the moment it starts opening (before any opening frame)
//   OnOpenEnd    when it is fully open
//   OnClose      the moment it starts closing
//   OnCloseEnd   when it is fully closed (its object is then made inactive)
//   PanelUpdate  every frame while it is open or opening
// After each of OnOpen, OnOpenEnd, OnClose and OnCloseEnd the matching event is raised. An
// exception thrown by a hook is caught and logged, so one faulty screen cannot stop the others.
// Subclasses that override OnCreate, OnDestroy or the pointer handlers call the base's.

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Fadable.h"
#include "platform/ui/GroupAlpha.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/IEventBlocker.h"
#include "ui/Movement.h"
#include "ui/PanelProperties.h"
#include "ui/PanelState.h"
#include "ui/PanelType.h"

namespace engine {
class Animator;
class Canvas;
class RectTransform;
}  // namespace engine

namespace Nuboworks::Panels {

class NuboGestureCapturer;
class NuboPanelsEngine;

class NuboPanel : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::AnimationEventReceiver,
                  public engine::Fadable,
                  public engine::GroupAlpha,
                  public IEventBlocker {
 public:
  static constexpr std::string_view kOnInit = "OnInit";
  static constexpr std::string_view kOnOpen = "OnOpen";
  static constexpr std::string_view kOnClose = "OnClose";
  static constexpr std::string_view kOnOpenEnd = "OnOpenEnd";
  static constexpr std::string_view kOnCloseEnd = "OnCloseEnd";
  static constexpr std::string_view kPanelUpdate = "PanelUpdate";
  static constexpr std::string_view kAnimatorLayer = "Panel";
  static constexpr std::string_view kOpenedState = "PanelOpened";
  static constexpr std::string_view kClosedState = "PanelClosed";
  static constexpr std::string_view kDefaultController =
      "NuboPanels/Animators/Default Panel Controller";

  NuboPanel();
  ~NuboPanel() override;

  // Authored data.
  const engine::Ref<engine::RectTransform>& Content() const { return content_; }
  void SetContent(engine::Ref<engine::RectTransform> content) { content_ = content; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  Panels::PanelType PanelType() const { return type_; }
  void SetPanelType(Panels::PanelType type) { type_ = type; }
  Panels::PanelProperties& PanelProperties() { return properties_; }
  const Panels::PanelProperties& PanelProperties() const { return properties_; }
  Panels::Movement& Movement() { return movement_; }
  const Panels::Movement& Movement() const { return movement_; }
  // The content's places at progress 0 and 1 when the movement names no objects for them.
  const glm::vec3& StartDragPosition() const { return startDragPosition_; }
  void SetStartDragPosition(const glm::vec3& position) { startDragPosition_ = position; }
  const glm::vec3& EndDragPosition() const { return endDragPosition_; }
  void SetEndDragPosition(const glm::vec3& position) { endDragPosition_ = position; }

  engine::Event<> OnPanelOpen;
  engine::Event<> OnPanelClose;
  engine::Event<> OnPanelOpenEnd;
  engine::Event<> OnPanelCloseEnd;

  // The animation player on the panel's object (the engine adds one when registering).
  engine::Animator* GetAnimator() const;
  engine::RectTransform* GetRectTransform() const;
  engine::Canvas* GetCanvas() const;

  // Requests, valid once the panel is registered (it registers itself when created).
  void Open();
  void Close();  // also stops any drag of it
  void Toggle();
  void CloseImmediately(bool notify);
  void OpenImmediately(bool notify);

  PanelState GetPanelState() const { return state_; }
  // The engine's: screens make requests instead.
  void SetPanelState(PanelState state) { state_ = state; }
  bool IsOpened() const { return state_ == PanelState::Opened; }
  bool IsClosed() const { return state_ == PanelState::Closed; }
  bool IsOpening() const { return state_ == PanelState::IsOpening; }
  bool IsClosing() const { return state_ == PanelState::IsClosing; }
  bool IsNotDefined() const { return state_ == PanelState::NotDefined; }
  bool IsWaitingToOpen() const { return state_ == PanelState::IsWaitingToOpen; }
  bool IsWaitingToClose() const { return state_ == PanelState::IsWaitingToClose; }
  bool IsOpenedOrOpening() const { return IsOpened() || IsOpening(); }
  bool IsClosedOrClosing() const { return IsClosed() || IsClosing(); }
  bool IsClosedOrNotDefined() const { return IsClosed() || IsNotDefined(); }
  bool IsBeingDragged() const;
  // The animation progress: 0 closed, 1 open.
  float Progress() const;

  // The parent in the panel tree; none for a root or an unregistered panel.
  NuboPanel* GetParentPanel() const;
  // The dependent sibling that was open when this panel was last asked to open.
  NuboPanel* PreviousDependentPanel() const { return previousDependentPanel_.Get(); }
  // Sends OnInit the first time only.
  void Init();
  bool InitCalled() const { return initCalled_; }

  // Hooks for screens; the engine calls them.
  virtual void OnInit() {}
  virtual void OnOpen() {}
  virtual void OnOpenEnd() {}
  virtual void OnClose() {}
  virtual void OnCloseEnd() {}
  virtual void PanelUpdate() {}

  // A finger on a draggable panel drags it; lifting it lets the spring take over.
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  // While a gesture owns the pointer the panel takes no drags.
  void BlockEvents(NuboGestureCapturer* gestureCapturer) override;
  void UnblockEvents(NuboGestureCapturer* gestureCapturer) override;
  bool EventsBlocked() const { return eventsBlocked_; }

  // The group opacity its clips animate: it multiplies everything drawn below the panel.
  float Alpha() const override { return alpha_; }
  void SetAlpha(float alpha) override { alpha_ = alpha; }
  float GroupOpacity() const override { return alpha_; }

  // The manager's per-frame call: PanelUpdate while open or opening, then the finger's drag.
  void BaseUpdate();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class NuboPanelsEngine;

  void ProcessDrag();

  engine::Ref<engine::RectTransform> content_;
  std::string title_;
  Panels::PanelType type_ = Panels::PanelType::Dependent;
  Panels::PanelProperties properties_;
  Panels::Movement movement_;
  PanelState state_ = PanelState::NotDefined;
  bool initCalled_ = false;
  glm::vec3 startDragPosition_{0.0f};
  glm::vec3 endDragPosition_{0.0f, 300.0f, 0.0f};
  engine::Ref<NuboPanel> previousDependentPanel_;
  glm::vec2 previousPosition_{0.0f};
  int pointerId_ = -1;
  glm::vec2 previousPositionForAvgSpeed_{0.0f};  // x: progress at the sample
  float previousTimeForAvgSpeed_ = 0;
  float avgSpeedTime_ = 0.15f;
  float speedTresholdForOpeningClosing_ = 0.35f;  // progress per second
  bool eventsBlocked_ = false;
  float alpha_ = 1.0f;
};

}  // namespace Nuboworks::Panels
