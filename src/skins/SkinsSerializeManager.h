#pragma once
// Stores the skin catalogue in the settings store and restores it: a custom set under
// "Skin <i>" and "SkinCount", a default set under the same keys prefixed "Default". Nothing is
// stored or read until asked.

#include <string>

#include "core/SceneSingleton.h"
#include "skins/Skin.h"

namespace Hypercasual::Core {

class SkinsManager;

class SkinsSerializeManager : public SceneSingleton<SkinsSerializeManager> {
 public:
  static constexpr const char* SKINS_PREFIX_KEY = "Skin";
  static constexpr const char* SKINS_COUNT_KEY = "SkinCount";
  static constexpr const char* DEFAULT_KEY = "Default";
  // More stored skins than this is a damaged count.
  static constexpr int MAX_SKINS = 256;

  // The catalogue as the custom set.
  void SaveCurrentSkins() { SerializeSkins(false); }
  // Skin `index` of the catalogue back to the stored default one.
  void ResetSkin(int index);
  // The stored default set into the catalogue; the custom set is then marked empty.
  void ResetSkins();

  void SerializeSkins(bool isDefault);
  void SaveSkin(int index, const Skin& skin, bool isDefault);
  // A damaged or missing entry reads as the catalogue's skin of that index (with a log line).
  Skin LoadSkin(int index, bool isDefault);
  // Replaces the catalogue by the stored set. A count that does not match what is stored leaves
  // the catalogue as it is, with a log line.
  void LoadSkins(bool isDefault);
  void TryToLoadSkins(bool isDefault);
  void TryToSerializeDefaultSkins();
  bool AreSkinsSet(bool isDefault);
  // 0 when absent or damaged (damage is logged).
  int GetSerializedSkinsCount(bool isDefault);
  void SetSerializedSkinsCount(int count, bool isDefault);
  static std::string GetSkinKey(int index, bool isDefault);
  static std::string GetSerializedSkinsCountKey(bool isDefault);
};

}  // namespace Hypercasual::Core
