#include "flow/optional_rules.h"

#include "safeguards.h"

namespace korvane {

const OptionalRule* FindOptionalRule(std::string_view name) {
  for (const OptionalRule& rule : kOptionalRules)
    if (name == rule.name || (!rule.alsoCalled.empty() && name == rule.alsoCalled)) return &rule;
  return nullptr;
}

std::string OptionalRuleNames() {
  std::string names;
  for (const OptionalRule& rule : kOptionalRules) {
    if (!names.empty()) names += ", ";
    names += rule.name;
  }
  return names;
}

}  // namespace korvane
