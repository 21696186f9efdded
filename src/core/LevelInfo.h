#pragma once
// Tags a generated level instance with the level number it was made for. Everything inside a
// level takes its level number from here, not from the level manager, so that a level is built
// and played for the number it was made for.

#include <utility>

#include "core/LevelTracker.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

class LevelInfo : public engine::Component {
 public:
  int Level() const { return level; }
  void SetLevel(int value) { level = value; }

  // The nearest LevelInfo at or above the object; nullptr outside any generated level.
  static LevelInfo* Of(const engine::SceneObject& object) {
    return object.GetComponentInParent<LevelInfo>();
  }
  // The level number of the level the object is in; the first level outside any.
  static int LevelOf(const engine::SceneObject& object) {
    const LevelInfo* info = Of(object);
    return info ? info->Level() : Hypercasual::Core::LevelTracker::DEFAULT_LEVEL;
  }
  // `tmpl` tagged with `level` inside its build, so that everything in the instance knows its
  // number from its first hook on. An existing tag on the template's root is overwritten.
  static engine::Template Tagged(const engine::Template& tmpl, int level) {
    return engine::Template(tmpl.Name(), [tmpl, level](engine::SceneObject& root) {
      tmpl.Build(root);
      LevelInfo* info = root.GetComponent<LevelInfo>();
      (info ? *info : root.AddComponent<LevelInfo>()).SetLevel(level);
    });
  }

 private:
  int level = 0;
};
