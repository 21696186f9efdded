// An environment file (assets/environments/*.json), built round the course, and the same input
// read as the environment list, whose names are the shipped environments.

#include "content/EnvironmentLibrary.h"
#include "content/EnvironmentPrefab.h"
#include "fuzz/Harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto json = fuzz::Json(fuzz::Text(data, size));
  if (!json) return 0;
  const auto scene = fuzz::NewScene();
  if (json->is_object()) scene->Instantiate(content::EnvironmentPrefab::Build(*json, "the input"));
  const auto library = content::EnvironmentLibrary::FromJson(fuzz::Assets(), *json, "the input");
  fuzz::Expect(!library.Environments().empty() &&
                   library.Environments().size() <= content::EnvironmentLibrary::kMaxEnvironments,
               "from one to kMaxEnvironments environments");
  fuzz::Expect(library.Period() >= 1, "environments follow each other every level or more");
  return 0;
}
