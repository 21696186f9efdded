#pragma once
// A candidate of a sequence choice: its position in the candidate list and how many numbers ago
// it was last chosen (0 if never).

#include <unordered_map>
#include <vector>

#include "generation/SpecialPiece.h"
#include "platform/scene/Template.h"

struct PieceWithDistance {
  engine::Template Template;
  int Index = 0;
  int Distance = 0;
};

// The candidates at `number`: the special pieces due there, else the regular ones, each with its
// distance from `lastChosen`, in list order. Empty when there is nothing to choose from.
std::vector<PieceWithDistance> CandidatesAt(
    int number, const std::vector<SpecialPiece>& specials,
    const std::vector<engine::Template>& regular,
    const std::unordered_map<engine::Template, int>& lastChosen);
