// The settings file (settings.db in the data folder), whatever its bytes: the store opens it or
// starts afresh, and a store that keeps its values on disk reads back what was written to it.

#include <fstream>

#include "fuzz/Harness.h"
#include "platform/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = fuzz::Scratch() / "data";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "settings.db";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  bool persistent = false;
  {
    const auto store = engine::SettingsStore::Open(file);
    (void)store->GetInt("Level");
    (void)store->GetString("Language");
    store->SetInt("fuzz.number", 7);
    store->SetString("fuzz.text", "kept");
    persistent = store->IsPersistent();
  }
  if (!persistent) return 0;
  const auto again = engine::SettingsStore::Open(file);
  fuzz::Expect(again->GetInt("fuzz.number") == 7 && again->GetString("fuzz.text") == "kept",
               "what a store on disk was given, it reads back");
  return 0;
}
