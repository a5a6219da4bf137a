// How every korvane-tool command reads its arguments, so that all of them behave alike:
// "--name value" and "--name=value", operands before, between and after the options,
// "--" ending the options, "--help" (or "-h") printing the command's own usage, and an
// option given twice refused unless it is meant to repeat (a second --seed would
// otherwise win silently).
//
// A command declares its options once, in a CommandSyntax: the name, the value's
// placeholder, the help text and what taking the value does. The usage text is written
// from that same list, so an option cannot be accepted and left out of --help.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvane::tool {

struct OptionSyntax {
  std::string name;   // with its dashes: "--seed"
  std::string value;  // the value's placeholder in the usage ("N"); empty for a switch
  std::string help;   // one paragraph; the usage wraps it
  // Takes the option's value (empty for a switch); returns what is wrong with it, or
  // an empty string when it is accepted.
  std::function<std::string(const std::string& value)> take;
  bool repeatable = false;
};

struct CommandSyntax {
  std::string name;      // "simulate"
  std::string synopsis;  // "<base> [options]"
  std::string about;     // paragraphs printed under the usage line, before the options
  std::vector<OptionSyntax> options;
};

// The text "CMD --help" prints: the usage line, the about paragraphs and every option.
std::string UsageText(const CommandSyntax& syntax);

// Writes "korvane-tool CMD: <problem>", the usage line and where the options are listed
// to standard error; returns the exit status of wrong usage.
int UsageError(const CommandSyntax& syntax, const std::string& problem);

// Reads `args` (the words after the command's name) by `syntax`, taking each option as it
// comes and collecting the operands in order. Returns nothing when the command should go
// on; otherwise the exit status it ends with at once: 0 after printing the usage for
// --help, 2 after a usage error.
std::optional<int> ReadArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                 std::vector<std::string>& operands);

// A whole number in lo..hi written in decimal digits only (no sign, no spaces).
bool ParseWholeNumber(const std::string& text, long long lo, long long hi, long long& out);

// Wraps `text` into lines of at most `width` characters, each started by `indent`
// spaces; for help texts.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t width);

}  // namespace korvane::tool
