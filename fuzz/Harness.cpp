#include "fuzz/Harness.h"

#include <cstdio>
#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace fuzz {

std::optional<nlohmann::json> Json(std::string_view text) {
  return engine::Resources::ParseJson(text, "the fuzz input");
}

engine::Resources Assets() {
  return engine::Resources(engine::Resources::DefaultRoot());
}

std::unique_ptr<engine::Scene> NewScene(const std::filesystem::path& assets,
                                        const std::string& language) {
  engine::SceneConfig config;
  config.settings = engine::SettingsStore::InMemory();
  config.assetsRoot = assets;
  config.language = language;
  return std::make_unique<engine::Scene>(std::move(config));
}

const std::filesystem::path& Scratch() {
  static const testing_support::TempDir folder;
  return folder.Path();
}

void Expect(bool holds, std::string_view promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()),
               promise.data());
  std::abort();
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Every refused input logs a line; millions of them would drown the fuzzer's own output.
  engine::SetLogToStderr(false);
  // The stores write through fsync: on a memory file system that costs nothing.
  std::error_code ec;
  if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", ec)) {
    setenv("TMPDIR", "/dev/shm", 0);
  }
  return 0;
}
