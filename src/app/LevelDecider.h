#pragma once
// Which finish, or duel, decided a level: read from the level's finishes once its result is
// known. "cups" is the standard cup and pole finish, then "wheel", "tubes" and "boss duel";
// "none" when no finish has been triggered (a level ended some other way).

#include <string_view>

class Level;

std::string_view LevelDecidedBy(const Level& level);
