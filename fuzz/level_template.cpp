// A level template file (assets/levels/*.json), read and built into a level that plays a frame.

#include <string>

#include "content/LevelTemplateFile.h"
#include "fuzz/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string reason;
  const engine::Template level =
      content::LevelTemplateFile::Parse(fuzz::Text(data, size), "Fuzzed Level", reason);
  if (!level) {
    fuzz::Expect(!reason.empty(), "a refused template says why");
    return 0;
  }
  const auto scene = fuzz::NewScene();
  scene->Instantiate(level);
  scene->Frame(1.0 / 60.0);
  return 0;
}
