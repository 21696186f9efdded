#pragma once
// In every level of the freeze cohort: once the user has trailed a bot for long enough, a button
// offers a rewarded video. Taking it shows the leading bot, puts every bot in ice and plays the
// video; watched to its end the bots stay frozen for a while, closed early they thaw at once.
// One offer per level: after the first tap the button never shows again. Outside the cohort the
// offer removes itself when it is created.

#include "platform/camera/CameraView.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Button.h"

class Lane;
class Level;

class FreezeRV : public engine::Component {
 public:
  static constexpr const char* kPlacement = "Freeze";
  // The leader is shown this long before the ice comes.
  static constexpr float kLeaderViewSeconds = 1.0f;
  // The frozen bots are shown this long before the video.
  static constexpr float kFrozenViewSeconds = 2.0f;
  // After a video closed early, the thawing bots are shown this long.
  static constexpr float kThawViewSeconds = 1.0f;

  // Scene data, in seconds.
  float maxUserBehindDuration = 5.0f;
  float freezeDuration = 10.0f;
  // Inactive except while the sequence shows the bots.
  engine::Ref<engine::CameraView> virtualCamera;

  float UserBehindDuration() const { return userBehindDuration; }
  bool ButtonWasClicked() const { return buttonWasClicked; }
  bool IsButtonVisible() const { return isButtonVisible; }
  engine::Button* Button() const { return button.Get(); }

  // Bound to the button; only the first tap counts.
  void OnButtonClicked();

  void OnCreate() override;
  void OnUpdate() override;

 private:
  engine::Routine FreezeSequence();
  engine::Routine ThawAfterReward();
  engine::Routine HideViewAfterThaw();
  void OnVideoClosed(bool completed);
  // The level this offer belongs to, once its lanes are built and while it is the one played.
  Level* PlayedLevel() const;
  bool UserIsBehind(const Level& played) const;
  // Every player but the user's.
  void SetBotsFrozen(bool frozen) const;
  void ShowButton(bool shown);
  void ShowView(bool shown) const;

  engine::Ref<engine::Button> button;
  engine::Ref<Level> level;
  float userBehindDuration = 0.0f;
  bool buttonWasClicked = false;
  bool isButtonVisible = false;
};
