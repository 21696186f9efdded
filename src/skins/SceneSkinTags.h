#pragma once
// The skin tags of the game's scenery and screens: what the prefabs name and every skin of the
// catalogue holds, in this order.

#include <vector>

#include "skins/SkinTag.h"

namespace Hypercasual::Core {

class SceneSkinTags {
 public:
  SceneSkinTags() = delete;

  static SkinTag Color(const char* name) { return {name, SkinTag::SkinTagType::Color}; }
  static SkinTag Gradient(const char* name) { return {name, SkinTag::SkinTagType::Gradient}; }

  // Around the course.
  static SkinTag Sky() { return Color("Sky"); }
  static SkinTag Ambient() { return Color("Ambient"); }
  static SkinTag Light() { return Color("Light"); }
  static SkinTag Ground() { return Color("Ground"); }
  static SkinTag Foliage() { return Color("Foliage"); }
  static SkinTag Trunk() { return Color("Trunk"); }
  static SkinTag Rock() { return Color("Rock"); }
  static SkinTag Stand() { return Color("Stand"); }
  static SkinTag StandEdge() { return Color("StandEdge"); }
  static SkinTag LampPost() { return Color("LampPost"); }
  static SkinTag Lamp() { return Color("Lamp"); }
  // The fog's colour is the middle of it.
  static SkinTag Fog() { return Gradient("Fog"); }
  // The level.
  static SkinTag Floor() { return Color("Floor"); }
  static SkinTag HoopRim() { return Color("HoopRim"); }
  static SkinTag Backboard() { return Color("Backboard"); }
  static SkinTag HoopPole() { return Color("HoopPole"); }
  static SkinTag TrampolineMat() { return Color("TrampolineMat"); }
  static SkinTag TrampolineFrame() { return Color("TrampolineFrame"); }
  static SkinTag Sparkle() { return Color("Sparkle"); }
  static SkinTag Player() { return Color("Player"); }
  static SkinTag Bot() { return Color("Bot"); }
  // Round the white texts over the game: the score, the pop-ups, the bots' names.
  static SkinTag TextOutline() { return Color("TextOutline"); }

  static std::vector<SkinTag> All();
};

}  // namespace Hypercasual::Core
