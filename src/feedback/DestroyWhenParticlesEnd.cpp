/*
 * Polls the particle systems under its object on each update; a tree holding none is destroyed at
 * the first one.
 */
#include "feedback/DestroyWhenParticlesEnd.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Scene.h"

void DestroyWhenParticlesEnd::OnUpdate() {
  const auto systems = Object().GetComponentsInChildren<engine::ParticleSystem>();
  if (std::ranges::none_of(systems, [](const engine::ParticleSystem* p) { return p->IsAlive(); }))
    GetScene().Destroy(Object());
}
