#pragma once
// The environments in play, read from the list file assets/environments/Environments.json:
//
//   { "environments": ["Park", "Desert", "Night"], "period": 5 }
//
// each an EnvironmentPrefab file of the same folder, in the order they follow one another every
// `period` levels. A name that cannot be read (or a file that is empty) is logged and left out;
// a list that cannot be read, or that leaves no environment, gives the built-in environment
// alone. Every line names the file.

#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "generation/EnvironmentSetter.h"
#include "platform/scene/Template.h"

namespace engine {
class Resources;
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

class EnvironmentLibrary {
 public:
  static constexpr std::string_view kFolder = "environments";
  static constexpr std::string_view kListName = "Environments";
  static constexpr std::size_t kMaxEnvironments = 32;
  static constexpr std::string_view kBuiltInName = "Built-in Environment";

  static EnvironmentLibrary Load(const engine::Resources& resources,
                                 std::string_view listName = kListName);
  // The same from the list's parsed text (`listFile` names it in log lines); the environments it
  // names still come from `resources`.
  static EnvironmentLibrary FromJson(const engine::Resources& resources, const nlohmann::json& list,
                                     std::string_view listFile);

  // Never empty once loaded.
  const std::vector<engine::Template>& Environments() const { return environments; }
  // The prefab's defaults: open ground under a clear sky, no decorations.
  static engine::Template BuiltInEnvironment();
  // Every environment, switched off, under one object with the switcher that follows the level
  // number (none without environments).
  engine::SceneObject& AddTo(engine::Scene& scene) const;
  int Period() const { return period; }

 private:
  std::vector<engine::Template> environments;
  int period = EnvironmentSetter::DEFAULT_PERIOD;
};

}  // namespace content
