#pragma once
// A scene with a level manager and a skins manager holding a small catalogue: every skin has a
// "Sky" and a "Rim" colour and a "Fog" gradient, each skin its own colours.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelManager.h"
#include "skins/Skin.h"
#include "skins/SkinsManager.h"
#include "skins/SkinsTagManager.h"
#include "support/SceneFixture.h"

namespace skins_testing {

using Hypercasual::Core::Skin;
using Hypercasual::Core::SkinsManager;
using Hypercasual::Core::SkinsTagManager;
using Hypercasual::Core::SkinTag;

inline SkinTag Sky() {
  return {"Sky", SkinTag::SkinTagType::Color};
}
inline SkinTag Rim() {
  return {"Rim", SkinTag::SkinTagType::Color};
}
inline SkinTag Fog() {
  return {"Fog", SkinTag::SkinTagType::Gradient};
}
inline SkinsTagManager Tags() {
  return SkinsTagManager::Of({Sky(), Rim(), Fog()});
}

// Skin `i` of the catalogue: colours that tell the skins apart.
inline Skin Numbered(int i) {
  const float k = static_cast<float>(i) / 10.0f;
  Skin skin = Skin::Shaped(Tags(), "Skin " + std::to_string(i));
  skin.SetColor(Sky(), {k, 0.5f, 1.0f - k, 1.0f});
  skin.SetColor(Rim(), {1.0f, k, 0.0f, 1.0f});
  skin.SetGradient(Fog(), engine::Gradient::Between({k, k, k, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}));
  return skin;
}

class SkinsFixture : public testing_support::SceneFixture {
 protected:
  // The managers are made, not yet started: the first Step() starts them.
  void AddManagers(int skinCount, int levelsPerSkin = 1, float lerpTime = 0.5f) {
    auto& managers = Create("Managers");
    levels = &managers.AddComponent<LevelManager>();
    skins = &managers.AddComponent<SkinsManager>();
    skins->skinsTagManager = Tags();
    for (int i = 0; i < skinCount; ++i)
      skins->skins.push_back(Numbered(i));
    skins->levelsPerSkin = levelsPerSkin;
    skins->lerpTime = lerpTime;
  }

  LevelManager* levels = nullptr;
  SkinsManager* skins = nullptr;
};

}  // namespace skins_testing
