// The level list (assets/levels/Levels.json); the templates it names are the shipped ones.

#include "content/LevelTemplateLibrary.h"
#include "fuzz/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The raw text goes straight to the library with no early return, so even malformed JSON must
  // yield levels of all three kinds.
  const auto library =
      content::LevelTemplateLibrary::FromText(fuzz::Assets(), fuzz::Text(data, size));
  fuzz::Expect(!library.Levels().empty(), "there is always a level to play");
  fuzz::Expect(!library.CupsOnPoleLevels().empty(), "there is always a cups-on-pole level");
  fuzz::Expect(!library.BossLevels().empty(), "there is always a boss level");
  for (const auto& special : library.SpecialLevels()) {
    // From must be at least 1, while a Repeat of 0 is allowed and only a negative one fails.
    fuzz::Expect(static_cast<bool>(special.Template) && special.From >= 1 && special.Repeat >= 0,
                 "a special level kept is usable");
  }
  return 0;
}
