#pragma once
// The game's way to the touch input without knowing the input panel: each subscription goes
// straight onto the panel's event of the same name. Ending a subscription is the returned
// connection's Disconnect, harmless once the panel is gone.

#include <functional>

#include <glm/glm.hpp>

#include "core/SceneSingleton.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

namespace Hypercasual::Core {
class InputPanel;
}

class InputManager : public SceneSingleton<InputManager> {
 public:
  using PositionListener = std::function<void(glm::vec2)>;
  using SwipeListener = std::function<void()>;

  // The panel, looked up again through the panel manager when the cached one is gone; none when
  // no input panel is registered.
  Hypercasual::Core::InputPanel* InputPanel();
  // True between an input start and the following input end.
  bool HasInputStarted() const { return hasInputStarted; }

  // An empty connection (with a log line) when there is no panel.
  engine::Connection OnTap(PositionListener listener);
  engine::Connection OnInputStart(PositionListener listener);
  engine::Connection OnInputEnd(PositionListener listener);
  engine::Connection OnInputMove(PositionListener listener);
  engine::Connection OnInputMovePosition(PositionListener listener);
  engine::Connection OnSwipeLeft(SwipeListener listener);
  engine::Connection OnSwipeRight(SwipeListener listener);
  engine::Connection OnSwipeUp(SwipeListener listener);
  engine::Connection OnSwipeDown(SwipeListener listener);

  void OnEnable() override;
  void OnDisable() override;
  // Follows the press once a panel turns up after this manager was enabled.
  void OnUpdate() override;

 private:
  template <class Member, class Listener>
  engine::Connection SubscribeTo(Member member, Listener listener, const char* name);
  void TrackPress();

  engine::Ref<Hypercasual::Core::InputPanel> inputPanel;
  engine::ScopedConnection startConnection;
  engine::ScopedConnection endConnection;
  bool hasInputStarted = false;
};
