/*
 * Passes listeners on to the input panel's events and tracks whether a press is in progress. Each
 * subscription method resolves the panel at the time of the call, so a listener added while there
 * is none is not queued for later. The manager's own start and end listeners are different: they
 * are tried again on each update until a panel turns up, and dropped on disable.
 */
#include "gameplay/InputManager.h"

#include "gameplay/InputPanel.h"
#include "platform/log/Log.h"
#include "ui/PanelManager.h"

namespace {
using Panel = Hypercasual::Core::InputPanel;
}

Panel* InputManager::InputPanel() {
  if (!inputPanel) inputPanel = Nuboworks::Panels::PanelManager::GetPanel<Panel>();
  return inputPanel.Get();
}

// Member is a pointer to one of the panel's event fields, which lets one body serve both position
// and swipe events. The name is used only in the log line.
template <class Member, class Listener>
engine::Connection InputManager::SubscribeTo(Member member, Listener listener, const char* name) {
  Panel* panel = InputPanel();
  if (!panel) {
    engine::LogWarning("InputManager: no input panel; the {} listener is not added", name);
    return {};
  }
  return (panel->*member).Subscribe(std::move(listener));
}

engine::Connection InputManager::OnTap(PositionListener listener) {
  return SubscribeTo(&Panel::OnTap, std::move(listener), "tap");
}
engine::Connection InputManager::OnInputStart(PositionListener listener) {
  return SubscribeTo(&Panel::OnInputStart, std::move(listener), "input start");
}
engine::Connection InputManager::OnInputEnd(PositionListener listener) {
  return SubscribeTo(&Panel::OnInputEnd, std::move(listener), "input end");
}
engine::Connection InputManager::OnInputMove(PositionListener listener) {
  return SubscribeTo(&Panel::OnInputMove, std::move(listener), "input move");
}
engine::Connection InputManager::OnInputMovePosition(PositionListener listener) {
  return SubscribeTo(&Panel::OnInputMovePosition, std::move(listener), "move position");
}
engine::Connection InputManager::OnSwipeLeft(SwipeListener listener) {
  return SubscribeTo(&Panel::OnSwipeLeft, std::move(listener), "swipe left");
}
engine::Connection InputManager::OnSwipeRight(SwipeListener listener) {
  return SubscribeTo(&Panel::OnSwipeRight, std::move(listener), "swipe right");
}
engine::Connection InputManager::OnSwipeUp(SwipeListener listener) {
  return SubscribeTo(&Panel::OnSwipeUp, std::move(listener), "swipe up");
}
engine::Connection InputManager::OnSwipeDown(SwipeListener listener) {
  return SubscribeTo(&Panel::OnSwipeDown, std::move(listener), "swipe down");
}

void InputManager::TrackPress() {
  // Both connections are made together, so testing one is enough to keep the per-frame call from
  // subscribing twice.
  if (startConnection.Connected()) return;
  Panel* panel = InputPanel();
  // No warning here, as it would repeat each frame while there is no panel.
  if (!panel) return;
  startConnection = panel->OnInputStart.Subscribe([this](glm::vec2) { hasInputStarted = true; });
  endConnection = panel->OnInputEnd.Subscribe([this](glm::vec2) { hasInputStarted = false; });
}

void InputManager::OnEnable() {
  TrackPress();
}

void InputManager::OnUpdate() {
  TrackPress();
}

void InputManager::OnDisable() {
  startConnection.Disconnect();
  endConnection.Disconnect();
}
