#pragma once
// The number of pieces a level gets, shared by the components that set it by level number.

#include <string_view>

namespace engine {
class Component;
}

// 2, 3, 4, 3, 2, 3, 4, ... for levels 1, 2, 3, ...: a short level after each long one.
int PieceCountCycle(int level);

// Hands the count to the amount modifier on the component's own object (logged when missing).
void SetPieceCount(engine::Component& setter, int count, std::string_view who);
