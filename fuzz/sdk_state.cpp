// The publisher SDK's state file (publisher-sdk.json in the data folder): what it accepts, it
// writes back and reads again unchanged.

#include <string>

#include "fuzz/Harness.h"
#include "platform/sdk/SdkStateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string why;
  const auto state = engine::SdkStateFile::Parse(fuzz::Text(data, size), why);
  if (!state) {
    fuzz::Expect(!why.empty(), "a refused state file says why");
    return 0;
  }
  engine::SdkStateFile file(fuzz::Scratch() / "publisher-sdk.json");
  file.Save(*state);
  const engine::SdkState again = file.Load();
  fuzz::Expect(again.cohort == state->cohort &&
                   again.privacyPromptShown == state->privacyPromptShown &&
                   again.privacyAccepted == state->privacyAccepted,
               "a saved state reads back unchanged");
  return 0;
}
