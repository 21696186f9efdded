/*
 * Turns off collisions between players and balls, other players and hoops.
 */
#include "gameplay/GameLayers.h"

#include "platform/physics/PhysicsWorld.h"

void GameLayers::Apply(engine::PhysicsWorld& world) {
  world.IgnoreLayerCollision(Player, Ball);
  world.IgnoreLayerCollision(Player, Player);
  world.IgnoreLayerCollision(Player, Hoop);
}
