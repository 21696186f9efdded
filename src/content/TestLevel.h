#pragma once
// A small playable level built in code from the prefab kinds: a few level parts of four lanes,
// one hoop model, trampolines, the user's player on the last lane and bots on the others.
//
// The description has one optional section per prefab: ball, hoop, trampoline, player, bot
// (the player's fields, in another colour by default), lanePart, coin (laid only when named),
// levelPart, level, and finish (the finish part's fields, with an optional hoop section of its
// own). Without a finish section the level has no finish; with one, its last part is the finish,
// with the score wheel when a wheel section is named and the tubes set (its tubes section).
// The user's player is driven by touch and the bots by themselves unless their sections say
// otherwise.

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace content {

class TestLevel {
 public:
  TestLevel() = delete;

  static engine::Template Build(const nlohmann::json& data = nlohmann::json::object());
};

}  // namespace content
