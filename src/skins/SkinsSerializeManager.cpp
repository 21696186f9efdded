/*
 * Writes the skin catalogue to the settings store as one text entry per skin plus a count, and
 * reads it back. The count decides whether a set exists and how many entries are read. Loading
 * checks that the counted entries are present, parses them into a separate list and then swaps
 * that into SkinsManager's catalogue. It changes the catalogue alone: the active skin stays until
 * SkinsManager is asked to change it.
 */
#include "skins/SkinsSerializeManager.h"

#include <climits>
#include <vector>

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "skins/SkinJson.h"
#include "skins/SkinsManager.h"

namespace Hypercasual::Core {

// Index 3 gives "Skin 3" in the custom set and "DefaultSkin 3" in the default one. Stored skins
// are found by this exact text, so changing the format loses them.
std::string SkinsSerializeManager::GetSkinKey(int index, bool isDefault) {
  return fmt::format("{}{} {}", isDefault ? DEFAULT_KEY : "", SKINS_PREFIX_KEY, index);
}

std::string SkinsSerializeManager::GetSerializedSkinsCountKey(bool isDefault) {
  return fmt::format("{}{}", isDefault ? DEFAULT_KEY : "", SKINS_COUNT_KEY);
}

int SkinsSerializeManager::GetSerializedSkinsCount(bool isDefault) {
  const engine::SettingsStore& store = GetScene().Settings();
  const std::string key = GetSerializedSkinsCountKey(isDefault);
  if (!store.HasKey(key)) return 0;
  // INT_MIN stands for a value that cannot be read as a number. A count of 256 is accepted, 257 is
  // not.
  const int count = store.GetInt(key, INT_MIN);
  if (count == INT_MIN || count < 0 || count > MAX_SKINS) {
    engine::LogWarning("skins: \"{}\" holds no count from 0 to {}; read as 0", key, MAX_SKINS);
    return 0;
  }
  return count;
}

void SkinsSerializeManager::SetSerializedSkinsCount(int count, bool isDefault) {
  GetScene().Settings().SetInt(GetSerializedSkinsCountKey(isDefault), count);
}

// A damaged count reads as 0, so such a set counts as not stored.
bool SkinsSerializeManager::AreSkinsSet(bool isDefault) {
  return GetSerializedSkinsCount(isDefault) != 0;
}

void SkinsSerializeManager::SaveSkin(int index, const Skin& skin, bool isDefault) {
  GetScene().Settings().SetString(GetSkinKey(index, isDefault), SkinJson::Write(skin));
}

// The entries go in before the count, so a new count does not refer to skins still to be written.
// After saving a shorter catalogue, the entries past the new count stay in the store, but
// LoadSkins does not reach them.
void SkinsSerializeManager::SerializeSkins(bool isDefault) {
  const SkinsManager* manager = SkinsManager::Instance();
  if (!manager) {
    engine::LogWarning("skins: no skins manager; nothing stored");
    return;
  }
  const std::vector<Skin>& skins = manager->Skins();
  for (std::size_t i = 0; i < skins.size(); ++i)
    SaveSkin(static_cast<int>(i), skins[i], isDefault);
  // Each write is committed as it is made: the store needs no flush of its own.
  SetSerializedSkinsCount(static_cast<int>(skins.size()), isDefault);
}

Skin SkinsSerializeManager::LoadSkin(int index, bool isDefault) {
  SkinsManager* manager = SkinsManager::Instance();
  const engine::SettingsStore& store = GetScene().Settings();
  const std::string key = GetSkinKey(index, isDefault);
  // The name leaves out the "Default" prefix, so a skin restored from the default set is named
  // like a custom one.
  const std::string name = fmt::format("{} {}", SKINS_PREFIX_KEY, index);
  const auto fallback = [&](std::string_view why) {
    Skin skin;
    // The catalogue's own skin is preferred; an index past its end gets a skin shaped by the tags,
    // and without a manager a default-constructed one.
    if (manager && index >= 0 && static_cast<std::size_t>(index) < manager->Skins().size()) {
      skin = manager->Skins()[static_cast<std::size_t>(index)];
    } else if (manager) {
      skin = Skin::Shaped(manager->SkinsTagManager());
    }
    engine::LogWarning("skins: \"{}\" {}; the shipped skin stands in", key, why);
    skin.SetName(name);
    return skin;
  };
  if (!store.HasKey(key)) return fallback("is not stored");
  // A value of another type reads as the sentinel, which no stored skin is.
  const std::string text = store.GetString(key, "\x01");
  if (text == "\x01") return fallback("is not text");
  std::optional<Skin> skin = SkinJson::Read(text, fmt::format("\"{}\"", key));
  if (!skin) return fallback("is damaged");
  skin->SetName(name);
  if (manager) skin->UpdateSkin(manager->SkinsTagManager());
  return *skin;
}

void SkinsSerializeManager::LoadSkins(bool isDefault) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager) {
    engine::LogWarning("skins: no skins manager; nothing loaded");
    return;
  }
  const int count = GetSerializedSkinsCount(isDefault);
  engine::LogInfo("Trying to load {} skins", count);
  const engine::SettingsStore& store = GetScene().Settings();
  // Presence is checked for the whole set before anything is parsed, so a missing entry leaves the
  // catalogue untouched. Damaged text passes here and is dealt with in LoadSkin, one skin at a
  // time.
  for (int i = 0; i < count; ++i) {
    if (!store.HasKey(GetSkinKey(i, isDefault))) {
      engine::LogWarning("skins: \"{}\" counts {} skins but \"{}\" is not stored; the skins stay",
                         GetSerializedSkinsCountKey(isDefault), count, GetSkinKey(i, isDefault));
      return;
    }
  }
  // Read against the catalogue as it was, so a damaged entry falls back to its shipped skin.
  std::vector<Skin> loaded;
  for (int i = 0; i < count; ++i)
    loaded.push_back(LoadSkin(i, isDefault));
  manager->skins = std::move(loaded);
}

void SkinsSerializeManager::TryToLoadSkins(bool isDefault) {
  // LoadSkins with a count of 0 would put an empty list in place of the catalogue; this check
  // prevents that.
  if (GetSerializedSkinsCount(isDefault) != 0) LoadSkins(isDefault);
}

// Stores whatever the catalogue holds now, so it has to run before custom skins are loaded, or
// those would become the defaults. Once a default set is stored, later calls leave it alone.
void SkinsSerializeManager::TryToSerializeDefaultSkins() {
  if (!AreSkinsSet(true)) SerializeSkins(true);
}

void SkinsSerializeManager::ResetSkin(int index) {
  SkinsManager* manager = SkinsManager::Instance();
  if (!manager || index < 0 || static_cast<std::size_t>(index) >= manager->Skins().size()) {
    engine::LogWarning("skins: no skin {} to reset", index);
    return;
  }
  // The custom set in the store is not touched; SaveCurrentSkins is needed to keep the reset.
  manager->skins[static_cast<std::size_t>(index)] = LoadSkin(index, true);
}

void SkinsSerializeManager::ResetSkins() {
  LoadSkins(true);
  // Only the count is cleared. The custom entries remain in the store, but TryToLoadSkins now
  // passes over them.
  SetSerializedSkinsCount(0, false);
}

}  // namespace Hypercasual::Core
