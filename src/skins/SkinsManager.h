#pragma once
// The skin catalogue and the active skin. The skin follows the level number (a new one every
// `levelsPerSkin` levels, cycling through the catalogue) and blends from the old one over
// `lerpTime` seconds, one blend at a time.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/render/Material.h"
#include "platform/scene/Event.h"
#include "platform/scene/Routine.h"
#include "skins/Skin.h"
#include "skins/SkinsTagManager.h"

namespace Hypercasual::Core {

class SkinsManager : public SceneSingleton<SkinsManager> {
 public:
  enum class SkinChangeProcessType { Incremental = 0, Random = 1, Decremental = 2 };

  static constexpr float DEFAULT_LERP_TIME = 0.5f;

  SkinsManager();

  // Scene data, set before the manager is created.
  std::vector<Skin> skins;
  float lerpTime = DEFAULT_LERP_TIME;
  int levelsPerSkin = 1;
  Hypercasual::Core::SkinsTagManager skinsTagManager;

  std::map<std::string, std::shared_ptr<engine::Material>> SharedMaterialsDictionary;
  // After every change of the active skin.
  engine::Event<const Skin&> OnActiveSkinChange;
  // With every blended skin on the way to the active one.
  engine::Event<const Skin&> OnLerpingSkinChange;
  std::optional<Skin> LerpingSkin;

  // None until the first frame.
  const std::optional<Skin>& ActiveSkin() const { return activeSkin; }
  int SelectedSkinIndex() const { return selectedSkinIndex; }
  const std::vector<Skin>& Skins() const { return skins; }
  // Replaces the catalogue and selects its first skin.
  void SetSkins(std::vector<Skin> value);
  float LerpTime() const { return lerpTime; }
  int LevelsPerSkin() const { return levelsPerSkin; }
  void SetLevelsPerSkin(int value) { levelsPerSkin = value; }
  const Hypercasual::Core::SkinsTagManager& SkinsTagManager() const { return skinsTagManager; }

  void ChangeSkin(const Skin& skin, float duration);
  void ChangeSkin(const Skin& skin) { ChangeSkin(skin, lerpTime); }
  // Nothing with an empty catalogue or a negative index.
  void ChangeSkin(int index);
  void ChangeSkin(SkinChangeProcessType type);

  // ((level - 1) / levelsPerSkin) mod count; 0 when levelsPerSkin is 0 or below.
  int GetSkinIndexForLevel(int level) const;
  // None with an empty catalogue.
  const Skin* GetSkinForLevel(int level) const;

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine Blend(Skin previous, float duration);
  void FollowLevel();

  std::optional<Skin> activeSkin;
  int selectedSkinIndex = 0;
  engine::RoutineHandle skinLerpProcess;
  engine::ScopedConnection onLevelChange;
};

}  // namespace Hypercasual::Core
