/*
 * Turns a list of names into environment templates and later places them in a scene. Load reads
 * the list file and hands the parsed text to FromJson, which reads each named file and has
 * EnvironmentPrefab build a template from it. Entries that fail are logged and skipped, and when
 * none is left the built-in environment takes their place. Nothing appears in a scene until AddTo
 * instantiates the templates together with their switcher.
 */
#include "content/EnvironmentLibrary.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "content/EnvironmentPrefab.h"
#include "content/EnvironmentSwitcher.h"
#include "content/PrefabData.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace content {

// Only the name is given, so everything else comes from the defaults in EnvironmentPrefab::Build.
engine::Template EnvironmentLibrary::BuiltInEnvironment() {
  return EnvironmentPrefab::Build({{"name", kBuiltInName}});
}

EnvironmentLibrary EnvironmentLibrary::Load(const engine::Resources& resources,
                                            std::string_view listName) {
  const std::string listFile = resources.FileOf(fmt::format("{}/{}", kFolder, listName)).string();
  const std::optional<nlohmann::json> list =
      resources.ReadJson(fmt::format("{}/{}", kFolder, listName));
  if (!list) {
    engine::LogWarning("environments: {} cannot be read; the built-in environment stands in",
                       listFile);
    EnvironmentLibrary library;
    library.environments = {BuiltInEnvironment()};
    return library;
  }
  return FromJson(resources, *list, listFile);
}

EnvironmentLibrary EnvironmentLibrary::FromJson(const engine::Resources& resources,
                                                const nlohmann::json& list,
                                                std::string_view listFile) {
  EnvironmentLibrary library;
  // Swaps in the single fallback and returns a copy of the library. A period already read from the
  // list is kept; when the list itself is missing, the default stands.
  const auto builtIn = [&](std::string_view why) {
    engine::LogWarning("environments: {} {}; the built-in environment stands in", listFile, why);
    library.environments = {BuiltInEnvironment()};
    return library;
  };
  const nlohmann::json* names =
      list.is_object() && list.contains("environments") ? &list.at("environments") : nullptr;
  if (!names || !names->is_array()) return builtIn("has no \"environments\" list");
  library.period = PrefabData(std::string(listFile), list)
                       .Int("period", EnvironmentSetter::DEFAULT_PERIOD, 1, 1000);
  for (std::size_t i = 0; i < names->size(); ++i) {
    // Counts usable environments, not entries, so skipped names take up no room. The warning needs
    // one entry more: a list of exactly 32 good names ends quietly.
    if (library.environments.size() == kMaxEnvironments) {
      engine::LogWarning("environments: {} lists more than {}; the rest are left out", listFile,
                         kMaxEnvironments);
      break;
    }
    const nlohmann::json& name = (*names)[i];
    // The type is tested first because get<std::string>() throws on any other JSON type.
    if (!name.is_string() || name.get<std::string>().empty()) {
      engine::LogWarning("environments: {}: entry {} is not a name; left out", listFile, i + 1);
      continue;
    }
    const std::string resource = fmt::format("{}/{}", kFolder, name.get<std::string>());
    const std::string file = resources.FileOf(resource).string();
    const std::optional<nlohmann::json> data = resources.ReadJson(resource);
    if (!data) {
      engine::LogWarning("environments: {} cannot be read; left out", file);
      continue;
    }
    if (!data->is_object()) {
      engine::LogWarning("environments: {} is not an object; left out", file);
      continue;
    }
    // An empty object would build into an environment made of defaults alone, so it is refused
    // here.
    if (data->empty()) {
      engine::LogWarning("environments: {} has nothing in it; left out", file);
      continue;
    }
    nlohmann::json description = *data;
    // A name inside the file wins; otherwise the entry from the list names the environment.
    if (!description.contains("name")) description["name"] = name;
    library.environments.push_back(EnvironmentPrefab::Build(description, file));
  }
  if (library.environments.empty()) return builtIn("names no usable environment");
  return library;
}

engine::SceneObject& EnvironmentLibrary::AddTo(engine::Scene& scene) const {
  engine::SceneObject& root = scene.CreateObject("Environments");
  if (environments.empty()) return root;
  std::vector<engine::Ref<engine::SceneObject>> made;
  for (const engine::Template& environment : environments)
    made.emplace_back(&scene.Instantiate(environment, &root));
  // Made from a template so the switcher has its list before it is created.
  const int every = period;
  scene.Instantiate(engine::Template("Environment Switcher",
                                     [made, every](engine::SceneObject& object) {
                                       auto& switcher = object.AddComponent<EnvironmentSwitcher>();
                                       switcher.SetEnvironments(made);
                                       switcher.SetPeriod(every);
                                     }),
                    &root);
  return root;
}

}  // namespace content
