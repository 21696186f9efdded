#include "content/EnvironmentLibrary.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "content/EnvironmentPrefab.h"
#include "content/PrefabData.h"
#include "generation/EnvironmentSwitcher.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"

namespace content {

EnvironmentLibrary EnvironmentLibrary::Load(const engine::Resources& resources,
                                            std::string_view listName) {
  EnvironmentLibrary library;
  const std::string listFile = fmt::format("{}/{}", kFolder, listName);
  const std::optional<nlohmann::json> list = resources.ReadJson(listFile);
  const nlohmann::json* names = list && list->is_object() && list->contains("environments")
                                    ? &list->at("environments")
                                    : nullptr;
  if (!names || !names->is_array()) {
    engine::LogWarning("environments: {} lists no environments; none in play", listFile);
    return library;
  }
  library.period = PrefabData("Environment List", *list)
                       .Int("period", EnvironmentSetter::DEFAULT_PERIOD, 1, 1000);
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (library.environments.size() == kMaxEnvironments) {
      engine::LogWarning("environments: more than {} listed; the rest are left out",
                         kMaxEnvironments);
      break;
    }
    const nlohmann::json& name = (*names)[i];
    if (!name.is_string() || name.get<std::string>().empty()) {
      engine::LogWarning("environments: entry {} of {} is not a name; left out", i + 1, listFile);
      continue;
    }
    const std::string file = fmt::format("{}/{}", kFolder, name.get<std::string>());
    const std::optional<nlohmann::json> data = resources.ReadJson(file);
    if (!data || !data->is_object()) {
      engine::LogWarning("environments: {} cannot be read; left out", file);
      continue;
    }
    nlohmann::json description = *data;
    if (!description.contains("name")) description["name"] = name;
    library.environments.push_back(EnvironmentPrefab::Build(description));
  }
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
