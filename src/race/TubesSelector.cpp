/*
 * Activates one child by level: with four children level 5 shows child 1, and a negative level
 * counts as 0.
 */
#include "race/TubesSelector.h"

#include <algorithm>

#include "core/LevelInfo.h"
#include "platform/scene/SceneObject.h"

void TubesSelector::OnCreate() {
  const std::size_t count = Object().ChildCount();
  if (count == 0) return;
  const auto level = static_cast<std::size_t>(std::max(LevelInfo::LevelOf(Object()), 0));
  Object().Child(level % count).SetActive(true);
}
