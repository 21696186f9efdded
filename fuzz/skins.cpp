// The skin catalogue (assets/skins/Skins.json) and a stored skin entry ("Skin " + index).

#include "fuzz/Harness.h"
#include "skins/SkinCatalogue.h"
#include "skins/SkinJson.h"

using Hypercasual::Core::SkinCatalogue;
using Hypercasual::Core::SkinJson;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  // The same bytes are tried in two roles. As a catalogue they must always give a usable result,
  // so nothing returns early here.
  const SkinCatalogue catalogue = SkinCatalogue::Parse(text, "fuzz");
  fuzz::Expect(!catalogue.skins.empty() && catalogue.skins.size() <= SkinCatalogue::kMaxSkins,
               "the catalogue holds from one to kMaxSkins skins");
  fuzz::Expect(catalogue.levelsPerSkin >= 0, "a skin lasts no fewer than zero levels");
  // As a stored entry they may be refused, and only an accepted one goes on to the round trip,
  // which checks that the rewritten text reads, not that its values match.
  if (const auto stored = SkinJson::Read(text, "fuzz")) {
    fuzz::Expect(SkinJson::Read(SkinJson::Write(*stored), "fuzz").has_value(),
                 "a stored skin that reads is written back readable");
  }
  return 0;
}
