#pragma once
// Instantiates pieces under a root object and lays them end to end with its positioner.
//
// When created it makes, as children of its own object (so that they go with it): the root
// "[Root] <name>" unless content set one, and the marker "[End Point] <name>", which keeps the
// last end position after the last piece is gone. Set the root before the generator's object
// first becomes active (in its template's builder).

#include <map>
#include <optional>
#include <vector>

#include "generation/DefaultCollector.h"
#include "generation/DefaultPositioner.h"
#include "generation/DoublePointInterval.h"
#include "generation/Generator.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

class DefaultGenerator : public Generator<DefaultGenerator, DefaultCollector, DefaultPositioner,
                                          engine::Ref<engine::SceneObject>, engine::Template> {
 public:
  using DefaultPositioner = ::DefaultPositioner;

  // Under the number of the level the generator is in (LevelInfo).
  engine::Ref<engine::SceneObject> Generate(const engine::Template& tmpl) override;
  // Instantiates the template under the root keeping its world position, places it, records it
  // under `entityNumber` and hands it to the collector. Nothing for an empty template, or before
  // Initialize().
  engine::Ref<engine::SceneObject> Generate(const engine::Template& tmpl, int entityNumber);
  // The next piece is anchored at the generator again; the end points go to the world origin.
  void ResetPosition() override;
  // A new positioner, then the base initialisation.
  void Initialize() override;

  // The last piece's ending, or the marker that kept its position once it is gone. Valid within
  // the call; nullptr only when the generator's own markers are gone.
  engine::Transform* EndPoint();
  engine::Transform* Root() const;
  void SetRoot(engine::Transform* root);
  const std::optional<DoublePointInterval>& LastGeneratedEntity() const {
    return lastGeneratedEntity;
  }
  // The pieces generated under a number (a level number), oldest first; nullptr for none.
  const std::vector<engine::Ref<engine::SceneObject>>* GeneratedEntities(int entityNumber) const;

  void OnCreate() override;

 private:
  friend class ::DefaultPositioner;  // records the interval it placed

  std::map<int, std::vector<engine::Ref<engine::SceneObject>>>
      entityNumber_generatedEntity_relations;
  std::optional<DoublePointInterval> lastGeneratedEntity;
  engine::Ref<engine::SceneObject> _temporaryEndPoint;
  engine::Ref<engine::SceneObject> _endPoint;
  engine::Ref<engine::SceneObject> _root;
};
