#pragma once
// The physics layers of the race and which of them meet. Players only ever touch trampolines
// (triggers) and the floor: they pass through balls, hoops and each other, so a long jump never
// snags on the hoop it just scored and a held ball never pushes its own player.

#include <cstdint>

namespace engine {
class PhysicsWorld;
}

class GameLayers {
 public:
  GameLayers() = delete;

  static constexpr int Default = 0;
  static constexpr int Ball = 8;
  static constexpr int Player = 9;
  static constexpr int Hoop = 10;

  static constexpr std::uint32_t Mask(int layer) { return 1u << static_cast<unsigned>(layer); }
  // What a preview of a throw is stopped by: everything but balls and players.
  static constexpr std::uint32_t TrajectoryMask() { return ~(Mask(Ball) | Mask(Player)); }

  // Sets the collision matrix; harmless to call again.
  static void Apply(engine::PhysicsWorld& world);
};
