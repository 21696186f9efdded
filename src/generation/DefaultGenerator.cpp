/*
 * Creates pieces from templates and chains them by their intervals. Generate instantiates a piece,
 * lets the positioner move it and record its interval, then files it by number and collects it.
 * Last, it updates the end point and the marker that outlives the piece. Initialize has to run
 * before the first Generate, since it makes the positioner.
 */
#include "generation/DefaultGenerator.h"

#include <memory>

#include "core/LevelInfo.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"

namespace {

// Looked up on each call because a stored reference can outlive its object; the result is then
// nullptr.
engine::Transform* TransformOf(const engine::Ref<engine::SceneObject>& ref) {
  engine::SceneObject* object = ref.Get();
  return object ? &object->GetTransform() : nullptr;
}

}  // namespace

engine::Ref<engine::SceneObject> DefaultGenerator::Generate(const engine::Template& tmpl) {
  return Generate(tmpl, LevelInfo::LevelOf(Object()));
}

engine::Ref<engine::SceneObject> DefaultGenerator::Generate(const engine::Template& tmpl,
                                                            int entityNumber) {
  if (!tmpl) {
    engine::LogWarning("generator '{}': no template, nothing generated", Name());
    return {};
  }
  if (!positioner) {
    engine::LogWarning("generator '{}': not initialised, nothing generated", Name());
    return {};
  }
  // Made under the root, so that its creation hooks already see the level it is in.
  engine::SceneObject& piece = GetScene().Instantiate(tmpl, _root.Get());
  // The record carries a copy of lastGeneratedEntity, so Place can overwrite the generator's own
  // with the new interval and still read the previous one.
  positioner->Place({*this, piece, lastGeneratedEntity});

  entityNumber_generatedEntity_relations[entityNumber].emplace_back(piece);
  if (DefaultCollector* c = Collector()) {
    c->Collect(piece);
  } else {
    // The piece stays placed, recorded and returned, but clearing the collector will not remove
    // it.
    engine::LogWarning("generator '{}': no collector, '{}' is not collected", Name(), piece.Name());
  }

  // Place has already run, so this is the new piece's interval at its final position, not the
  // previous one's.
  const DoublePointInterval interval =
      lastGeneratedEntity ? *lastGeneratedEntity : DoublePointInterval(piece.GetTransform());
  engine::Transform* ending = interval.Ending();
  // An interval without an ending transform falls back to the piece itself.
  _endPoint = ending ? engine::Ref<engine::SceneObject>(ending->Object())
                     : engine::Ref<engine::SceneObject>(piece);
  // Copied now, while the piece exists, so that the position survives its destruction.
  if (engine::Transform* marker = TransformOf(_temporaryEndPoint))
    marker->SetPosition(interval.EndingPosition());
  return piece;
}

void DefaultGenerator::ResetPosition() {
  // Without a previous interval the next Place anchors at the generator's own position.
  lastGeneratedEntity.reset();
  if (engine::Transform* end = TransformOf(_endPoint)) end->SetPosition(glm::vec3(0.0f));
  if (engine::Transform* marker = TransformOf(_temporaryEndPoint))
    marker->SetPosition(glm::vec3(0.0f));
}

void DefaultGenerator::Initialize() {
  positioner = std::make_unique<DefaultPositioner>();
  Generator::Initialize();
}

engine::Transform* DefaultGenerator::EndPoint() {
  // The fallback is stored, so later calls keep returning the marker until Generate sets a new
  // end.
  if (!_endPoint) _endPoint = _temporaryEndPoint;
  return TransformOf(_endPoint);
}

engine::Transform* DefaultGenerator::Root() const {
  return TransformOf(_root);
}

void DefaultGenerator::SetRoot(engine::Transform* root) {
  _root =
      root ? engine::Ref<engine::SceneObject>(root->Object()) : engine::Ref<engine::SceneObject>();
}

const std::vector<engine::Ref<engine::SceneObject>>* DefaultGenerator::GeneratedEntities(
    int entityNumber) const {
  // Destroyed pieces are not taken out of these lists, so a returned list can hold references to
  // objects that are gone.
  const auto it = entityNumber_generatedEntity_relations.find(entityNumber);
  return it == entityNumber_generatedEntity_relations.end() ? nullptr : &it->second;
}

void DefaultGenerator::OnCreate() {
  engine::Scene& scene = GetScene();
  // A root set before creation is kept; SetRoot called later replaces the one made here, but
  // earlier pieces stay under the old root.
  if (!_root.Id()) _root = scene.CreateObject("[Root] " + Object().Name(), &Object());
  _temporaryEndPoint = scene.CreateObject("[End Point] " + Object().Name(), &Object());
}
