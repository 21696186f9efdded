/*
 * Writes up to three tagged values into the particle system, each tag checked on its own.
 */
#include "skins/SkinSetterModuleParticleSystem.h"

void SkinSetterModuleParticleSystem::SetSkinInternal(const Hypercasual::Core::Skin& skin) {
  engine::ParticleSystem* particles = _Target();
  if (!particles) return;
  if (ValidateSet(startColorType)) particles->SetStartColor(skin.GetColor(startColorType));
  // The current on/off state is passed back in, so a skin recolours the effect without switching
  // it on.
  if (ValidateSet(gradientColorOverLifetimeType))
    particles->SetColorOverLifetime(skin.GetGradient(gradientColorOverLifetimeType),
                                    particles->ColorOverLifetimeEnabled());
  if (ValidateSet(gradientColorBySpeedType))
    particles->SetColorBySpeed(skin.GetGradient(gradientColorBySpeedType),
                               particles->ColorBySpeedRange(), particles->ColorBySpeedEnabled());
}
