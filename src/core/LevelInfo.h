#pragma once
// Tags a generated level instance with the level number it was made for.

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class LevelInfo : public engine::Component {
 public:
  int Level() const { return level; }
  void SetLevel(int value) { level = value; }

  // The nearest LevelInfo at or above the object; nullptr outside any generated level.
  static LevelInfo* Of(const engine::SceneObject& object) {
    return object.GetComponentInParent<LevelInfo>();
  }

 private:
  int level = 0;
};
