// The bot name pool (assets/names/BotNames.json).

#include "fuzz/Harness.h"
#include "race/PlayerNamePool.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::Json(fuzz::Text(data, size));
  if (!json) return 0;
  const std::vector<std::string> names = PlayerNamePool::FromJson(*json);
  // There is no way out for JSON that parses but holds no usable name: even then the pool must not
  // be empty.
  fuzz::Expect(!names.empty() && names.size() <= PlayerNamePool::kMaxNames,
               "the pool holds from one to kMaxNames names");
  for (const std::string& name : names) {
    // size() counts bytes, so a name with accented UTF-8 letters reaches the limit in fewer
    // characters.
    fuzz::Expect(!name.empty() && name.size() <= PlayerNamePool::kMaxNameBytes,
                 "every name fits a name label");
  }
  return 0;
}
