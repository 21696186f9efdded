/*
 * Formats a plan for logs, joining the names in order and adding the total cost once.
 */
#include "toolkits/planning/PlanAction.h"

#include <fmt/format.h>

namespace toolkits {

std::string Plan::Describe() const {
  if (actions.empty()) return "(nothing to do)";
  std::string text;
  for (const std::string& name : actions) {
    if (!text.empty()) text += " > ";
    text += name;
  }
  return fmt::format("{} (cost {:g})", text, cost);
}

}  // namespace toolkits
