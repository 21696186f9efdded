// A localization table (assets/Localization/*.json), loaded by the game's localization manager
// twice: as the English table, and as a translation beside the shipped English one. Every text
// of the table in use is then formatted as screens format theirs.

#include <fstream>
#include <string>

#include "fuzz/Harness.h"
#include "ui/LocalizationManager.h"

namespace {

void Write(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Play(const std::filesystem::path& assets, const std::string& language) {
  const auto scene = fuzz::NewScene(assets, language);
  auto& manager = scene->CreateObject("Localization").AddComponent<LocalizationManager>();
  scene->Frame(1.0 / 60.0);
  fuzz::Expect(manager.LanguageIsLoad() && manager.Localization() != nullptr,
               "a table is always loaded");
  for (const std::string& key : manager.Localization()->Keys()) {
    (void)manager.GetText(key);
    (void)manager.Format(key, 12, "Ada", 3.5);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path english = fuzz::Scratch() / "english";
  const std::filesystem::path translated = fuzz::Scratch() / "translated";
  if (!std::filesystem::exists(translated / "Localization/English.json")) {
    std::filesystem::create_directories(translated / "Localization");
    std::filesystem::copy_file(fuzz::Assets().Root() / "Localization/English.json",
                               translated / "Localization/English.json");
  }
  Write(english / "Localization/English.json", fuzz::Text(data, size));
  Write(translated / "Localization/French.json", fuzz::Text(data, size));
  Play(english, "English");
  Play(translated, "French");
  return 0;
}
