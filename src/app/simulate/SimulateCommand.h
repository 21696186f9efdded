#pragma once
// `springshot simulate ...`: the balance lab's entry from the program's main.

#include <string>
#include <vector>

namespace simulate {

// `arguments` follow "simulate"; `argv0` is how the program was started. Returns the exit code.
int RunSimulateCommand(const std::vector<std::string>& arguments, const char* argv0);

}  // namespace simulate
