/*
 * Plays haptic patterns with an SDL virtual game controller attached and checks what reaches its
 * motors. VirtualController registers RecordRumble as the pad's rumble callback, which appends
 * each pair of strengths to the Rumbles passed as userdata. The pad keeps a pointer to that
 * Rumbles, so the Rumbles must outlive it.
 */
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/haptics/Haptics.h"

namespace {

using engine::Haptics;
using engine::HapticTypes;

struct Rumbles {
  std::vector<std::pair<Uint16, Uint16>> seen;
};

int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
  static_cast<Rumbles*>(userdata)->seen.emplace_back(low, high);
  return 0;
}

// A virtual game controller with rumble motors, attached while it lives.
class VirtualController {
 public:
  explicit VirtualController(Rumbles& rumbles) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.userdata = &rumbles;
    desc.Rumble = RecordRumble;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualController() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  bool Attached() const { return index_ >= 0; }

 private:
  int index_ = -1;
};

TEST(HapticsWindowTest, PatternsRumbleAConnectedControllerAndAreCounted) {
  Haptics haptics(true);
  haptics.Initialize();
  EXPECT_FALSE(haptics.ControllerConnected());
  haptics.Play(HapticTypes::LightImpact);  // no controller yet: only counted
  Rumbles rumbles;
  {
    VirtualController pad(rumbles);
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    EXPECT_TRUE(haptics.ControllerConnected());
    haptics.Play(HapticTypes::HeavyImpact);
    haptics.Vibrate();
    haptics.Play(HapticTypes::None);
    // Two entries, from HeavyImpact and Vibrate: None sends nothing, and the LightImpact played
    // before the pad was attached is not replayed.
    ASSERT_EQ(rumbles.seen.size(), 2u);
    const Haptics::Rumble heavy = Haptics::PatternOf(HapticTypes::HeavyImpact);
    // SDL motor strengths run from 0 to 65535, so the division brings them to the pattern's 0 to 1
    // scale.
    EXPECT_NEAR(rumbles.seen[0].first / 65535.0, heavy.low, 0.01);
    EXPECT_NEAR(rumbles.seen[0].second / 65535.0, heavy.high, 0.01);
  }
  EXPECT_EQ(haptics.PlayCount(HapticTypes::LightImpact), 1);
  EXPECT_EQ(haptics.PlayCount(HapticTypes::HeavyImpact), 1);
  EXPECT_EQ(haptics.VibrateCount(), 1);
  haptics.Release();
  // A play after Release is not counted, so the count stays at 1.
  haptics.Play(HapticTypes::HeavyImpact);
  EXPECT_EQ(haptics.PlayCount(HapticTypes::HeavyImpact), 1);
}

}  // namespace
