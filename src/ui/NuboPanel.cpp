/*
 * Turns calls and touches on one panel into requests to the panel engine, and answers questions
 * about progress, parent and dragging from the engine's node for it. The panel itself keeps its
 * state and the id of the finger that drags it. OnCreate registers it and OnDestroy removes it;
 * between them OnPointerDown starts a drag, BaseUpdate follows the finger, and OnPointerUp,
 * BlockEvents or a lost finger ends it. With no engine or no node the queries give plain defaults
 * such as 0 or null.
 */
#include "ui/NuboPanel.h"

#include <exception>

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/NuboPanelsEngine.h"
#include "ui/PanelManager.h"

namespace Nuboworks::Panels {

NuboPanel::NuboPanel() {
  // The default clips mark their ends; progress, not these marks, finishes a panel.
  BindAnimationHook("OnOpened", [](const engine::AnimationEvent&) {});
  BindAnimationHook("OnClosed", [](const engine::AnimationEvent&) {});
}

NuboPanel::~NuboPanel() = default;

engine::Animator* NuboPanel::GetAnimator() const {
  return GetComponent<engine::Animator>();
}

engine::RectTransform* NuboPanel::GetRectTransform() const {
  return GetComponent<engine::RectTransform>();
}

engine::Canvas* NuboPanel::GetCanvas() const {
  return engine::RectTransform::CanvasOf(Object());
}

void NuboPanel::Open() {
  PanelManager::Open(*this);
}

void NuboPanel::Close() {
  PanelManager::Close(*this);
  PanelManager::StopDragging(*this);
}

void NuboPanel::Toggle() {
  if (IsOpened() || IsOpening()) {
    Close();
  } else {
    Open();
  }
}

void NuboPanel::CloseImmediately(bool notify) {
  NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  if (!registry) return;
  // Close runs hooks that may destroy this panel, so the handle is tested before each further
  // step. Close only begins the closing; the finishing call puts progress at 0 and, with notify,
  // sends OnCloseEnd.
  const engine::Ref<NuboPanel> self(*this);
  registry->Close(*this, true, notify);
  if (self) registry->StopDragging(*this);
  if (self) registry->FinishOpeningAndClosingForPanel(*this, notify);
}

void NuboPanel::OpenImmediately(bool notify) {
  NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  if (!registry) return;
  // Open may leave the panel waiting for its parent or siblings; the finishing call completes a
  // waiting panel too. Here notify governs only the end hooks, so OnOpen is sent either way once
  // opening starts.
  registry->Open(*this, true);
  registry->FinishOpeningAndClosingForPanel(*this, notify);
}

bool NuboPanel::IsBeingDragged() const {
  const NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  const NuboPanelNode* node = registry ? registry->Node(*this) : nullptr;
  return node && node->IsDraggedDirectly && node->isBeingDragged;
}

float NuboPanel::Progress() const {
  const NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  const NuboPanelNode* node = registry ? registry->Node(*this) : nullptr;
  return node ? node->simulatedTime : 0.0f;
}

NuboPanel* NuboPanel::GetParentPanel() const {
  const NuboPanelsEngine* registry = NuboPanelsEngine::Instance();
  const NuboPanelNode* node = registry ? registry->Node(*this) : nullptr;
  return node ? node->Parent.Get() : nullptr;
}

void NuboPanel::Init() {
  if (initCalled_) return;
  // Set before the hook runs, so a hook that throws or leads back here is not run twice.
  initCalled_ = true;
  engine::LogInfo("{} {}", kOnInit, Name());
  try {
    OnInit();
  } catch (const std::exception& e) {
    engine::LogError("panels: {} of '{}' failed: {}", kOnInit, Name(), e.what());
  } catch (...) {
    engine::LogError("panels: {} of '{}' failed", kOnInit, Name());
  }
}

void NuboPanel::OnPointerDown(const engine::PointerEventData& data) {
  if (!movement_.IsDraggable() || eventsBlocked_) return;
  pointerId_ = data.pointerId;
  // Starts the drag at the touch point, so the first delta holds only movement made since.
  previousPosition_ = data.position;
  PanelManager::StartDragging(*this);
}

void NuboPanel::OnPointerUp(const engine::PointerEventData& data) {
  if (data.pointerId != pointerId_ || pointerId_ < 0) return;
  // Applies the last stretch of movement while pointerId_ still names the finger; ProcessDrag does
  // nothing once it is -1.
  ProcessDrag();
  pointerId_ = -1;
  PanelManager::StopDragging(*this);
}

void NuboPanel::BlockEvents(NuboGestureCapturer* /*gestureCapturer*/) {
  eventsBlocked_ = true;
  if (pointerId_ >= 0) {
    pointerId_ = -1;
    PanelManager::StopDragging(*this);
  }
}

void NuboPanel::UnblockEvents(NuboGestureCapturer* /*gestureCapturer*/) {
  eventsBlocked_ = false;
}

void NuboPanel::BaseUpdate() {
  if (IsOpened() || IsOpening()) {
    try {
      PanelUpdate();
    } catch (const std::exception& e) {
      engine::LogError("panels: {} of '{}' failed: {}", kPanelUpdate, Name(), e.what());
    } catch (...) {
      engine::LogError("panels: {} of '{}' failed", kPanelUpdate, Name());
    }
  }
  if (movement_.IsDraggable() && !eventsBlocked_) ProcessDrag();
}

// Follows the finger that came down on the panel; a finger that is gone ends the drag.
void NuboPanel::ProcessDrag() {
  if (pointerId_ < 0 || !IsBeingDragged()) return;
  const engine::Input* input = engine::Input::Of(GetScene());
  const engine::Touch* finger = nullptr;
  if (input) {
    for (const engine::Touch& touch : input->Touches()) {
      if (touch.fingerId == pointerId_) finger = &touch;
    }
  }
  if (!finger) {
    pointerId_ = -1;
    PanelManager::StopDragging(*this);
    return;
  }
  const engine::Canvas* canvas = GetCanvas();
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  // A finger moving 60 on a canvas with scale factor 2 moves the panel by 30.
  const glm::vec2 delta = (finger->position - previousPosition_) / scale;
  previousPosition_ = finger->position;
  // A still finger sends nothing, so the time of the last movement stands and the engine's
  // StopDragging can tell that the finger rested.
  if (delta != glm::vec2(0.0f)) PanelManager::DragPanel(*this, delta);
}

void NuboPanel::OnCreate() {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->Register(*this);
}

void NuboPanel::OnDestroy() {
  if (NuboPanelsEngine* registry = NuboPanelsEngine::Instance()) registry->Remove(*this);
}

}  // namespace Nuboworks::Panels
