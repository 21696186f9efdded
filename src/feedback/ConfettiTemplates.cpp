/*
 * Builds each burst from one row of a static table. Make looks up the row and captures a pointer
 * to it in a builder, which gives the root one emitter child per colour and then the component
 * that removes the tree. PieceCount reads the same rows, so its total follows the emitters when a
 * row changes.
 */
#include "feedback/ConfettiTemplates.h"

#include <string>
#include <vector>

#include "feedback/DestroyWhenParticlesEnd.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

namespace {

using engine::Color;
using engine::ParticleSystem;
using Type = EffectsManager::ConfettiType;

// One row per confetti kind. piecesPerColor counts the pieces of a single emitter, so adding a
// colour also adds that many pieces to the burst.
struct Kind {
  const char* name;
  std::vector<Color> colors;
  int piecesPerColor;
  ParticleSystem::ShapeType shape;
  float angle;  // cone half-angle, degrees
  ParticleSystem::Range speed;
};

// The enum value is used directly as the row index, so the rows must stay in enum order:
// Confetti_3 is 2 and picks the third row. A new kind needs its row here and a higher bound in the
// check below.
const Kind* KindOf(Type type) {
  // Bright, saturated colours: confetti is read against any sky or scenery skin.
  static const Kind kinds[] = {
      {"Confetti_1",
       {Color::FromBytes(255, 59, 48), Color::FromBytes(255, 149, 0),
        Color::FromBytes(255, 214, 10), Color::FromBytes(52, 199, 89),
        Color::FromBytes(0, 122, 255)},
       24,
       ParticleSystem::ShapeType::Cone,
       35.0f,
       {6.0f, 9.0f}},
      {"Confetti_2",
       {Color::FromBytes(255, 204, 0), Color::FromBytes(255, 159, 10), Color::White()},
       30,
       ParticleSystem::ShapeType::Sphere,
       0.0f,
       {3.0f, 6.0f}},
      {"Confetti_3",
       {Color::FromBytes(255, 45, 145), Color::FromBytes(50, 215, 230),
        Color::FromBytes(160, 230, 40), Color::FromBytes(175, 82, 222)},
       25,
       ParticleSystem::ShapeType::Hemisphere,
       0.0f,
       {4.0f, 7.0f}},
      {"Confetti_4",
       {Color::FromBytes(230, 30, 45), Color::White(), Color::FromBytes(20, 90, 230)},
       40,
       ParticleSystem::ShapeType::Cone,
       15.0f,
       {8.0f, 11.0f}},
  };
  const int index = static_cast<int>(type);
  // A value cast from an arbitrary integer can fall outside the table; callers get nullptr and
  // must test for it.
  if (index < 0 || index >= 4) return nullptr;
  return &kinds[index];
}

// The index serves only to tell the children apart by name, as in "Confetti_1 0" and "Confetti_1
// 1".
void AddEmitter(engine::SceneObject& root, const Kind& kind, const Color& color, int index) {
  auto& object =
      root.GetScene().CreateObject(std::string(kind.name) + " " + std::to_string(index), &root);
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.SetDuration(1.0f);
  particles.SetLooping(false);
  particles.SetPlayOnAwake(true);
  // With no continuous emission, the burst below is the only source of pieces.
  particles.SetRateOverTime(0.0f);
  particles.SetBursts({{0.0f, kind.piecesPerColor, 1, 0.01f}});
  // The cap equals the burst size, so a whole burst fits and the two must change together.
  particles.SetMaxParticles(kind.piecesPerColor);
  particles.SetShape(kind.shape, 0.3f, kind.angle);
  particles.SetStartSpeed(kind.speed);
  particles.SetStartLifetime({2.5f, 3.5f});
  particles.SetStartSize({0.08f, 0.16f});
  particles.SetStartColor(color);
  particles.SetGravityModifier(0.6f);
  particles.SetSpace(ParticleSystem::SimulationSpace::World);
  particles.SetEndSizeScale(0.6f);
  // Fades out over the last fifth of a piece's life.
  particles.SetColorOverLifetime(
      engine::Gradient({{Color::White(), 0.0f}}, {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}}));
}

}  // namespace

engine::Template ConfettiTemplates::Make(Type type) {
  const Kind* kind = KindOf(type);
  if (!kind) return {};
  // Capturing the bare pointer is sound because the row is static and outlives every template.
  return engine::Template(kind->name, [kind](engine::SceneObject& root) {
    // In front of the game camera, a little above the track.
    root.GetTransform().SetLocalPosition({0.0f, 2.0f, 4.0f});
    int index = 0;
    for (const Color& color : kind->colors)
      AddEmitter(root, *kind, color, index++);
    root.AddComponent<DestroyWhenParticlesEnd>();
  });
}

// Pieces per colour times colours: Confetti_1 gives 24 * 5 = 120, Confetti_2 gives 30 * 3 = 90. An
// unknown kind gives 0.
int ConfettiTemplates::PieceCount(Type type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->piecesPerColor * static_cast<int>(kind->colors.size()) : 0;
}
