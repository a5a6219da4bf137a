// The six optional rules of the start screen, once: the name every command line and
// scenario source spells them with, the check box's caption, the start choice that turns
// a rule on and the scenario field that allows it. Everything that reads or lists the
// rules by name goes through this table, so a new rule or a new spelling is one line.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "flow/startup.h"
#include "state/records.h"

namespace korvane {

struct OptionalRule {
  std::string_view name;        // as the tool's options and the scenario sources spell it
  std::string_view alsoCalled;  // a second spelling still read, or empty
  std::string_view caption;     // the start screen's check box
  bool StartChoices::*chosen;   // the start choice that turns the rule on
  bool TVictory::*allowed;      // the scenario's permission to offer it
};

inline constexpr std::array<OptionalRule, 6> kOptionalRules{{
    {"free-deploy", "", "Free Deployment", &StartChoices::FreeDeployment,
     &TVictory::AllowFreeDeploy},
    {"russian", "", "Russian Intervention", &StartChoices::RussianIntervention,
     &TVictory::AllowRussianIntervention},
    {"kessel", "", "Kessel Arrives", &StartChoices::KesselArrives,
     &TVictory::AllowPrussianMobilization},
    {"delays", "command-delays", "Pru. Command Delays", &StartChoices::PruCommandDelays,
     &TVictory::AllowPrussianCommandDelay},
    {"better-command", "", "Better Pru. Command", &StartChoices::BetterPruCommand,
     &TVictory::AllowPrussianLeadership},
    {"extended", "", "Extended Campaign", &StartChoices::ExtendedCampaign,
     &TVictory::AllowExtendedLength},
}};

// The rule of that name or second spelling; nullptr when there is none.
const OptionalRule* FindOptionalRule(std::string_view name);

// "free-deploy, russian, kessel, delays, better-command, extended": for help texts and
// the message that refuses an unknown name.
std::string OptionalRuleNames();

}  // namespace korvane
