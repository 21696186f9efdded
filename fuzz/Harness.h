#pragma once
// What the fuzz harnesses share. Each harness is one program built on libFuzzer: it feeds the
// fuzzer's input to one loader of outside data the way the game does, and checks what the loader
// promises. A fault aborts the run; libFuzzer keeps the input that caused it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input parsed as the game parses a JSON asset; none where the game refuses the text.
std::optional<nlohmann::json> Json(std::string_view text);
// The shipped assets, for the files a list input names.
engine::Resources Assets();
// A headless scene with its settings in memory; `assets` empty for the shipped ones.
std::unique_ptr<engine::Scene> NewScene(const std::filesystem::path& assets = {},
                                        const std::string& language = "English");
// This process's own empty folder (on a memory file system where there is one), removed at exit.
const std::filesystem::path& Scratch();
// Aborts with the line when a promise of the loader does not hold.
void Expect(bool holds, std::string_view promise);

}  // namespace fuzz

// The whole harness of a loader that reads one parsed JSON file: `load(json)` on every input.
#define SPRINGSHOT_FUZZ_JSON_LOADER(load)                                             \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    if (const auto json = fuzz::Json(fuzz::Text(data, size))) (void)load(*json);      \
    return 0;                                                                         \
  }
