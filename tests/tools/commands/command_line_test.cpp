// The argument reader every korvane-tool command shares, and the one table of the
// optional rules that the commands and the scenario sources read names from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "command_line.h"
#include "flow/optional_rules.h"

namespace korvane::tool {
namespace {

struct Seen {
  std::vector<std::string> seeds;
  std::vector<std::string> options;
  int quiet = 0;
};

CommandSyntax Syntax(Seen& seen) {
  return {"try",
          "<base>",
          "",
          {{"--seed", "N", "a seed",
            [&seen](const std::string& v) {
              if (v == "bad") return std::string("--seed takes a number");
              seen.seeds.push_back(v);
              return std::string();
            }},
           {"--option", "NAME", "repeatable",
            [&seen](const std::string& v) {
              seen.options.push_back(v);
              return std::string();
            },
            true},
           {"--quiet", "", "a switch", [&seen](const std::string&) {
              ++seen.quiet;
              return std::string();
            }}}};
}

TEST(CommandLine, ReadsBothValueFormsOperandsAnywhereAndStopsAtTheDoubleDash) {
  Seen seen;
  std::vector<std::string> operands;
  const std::vector<std::string> args = {"a",         "--seed=5", "b",  "--option", "x",
                                         "--option=", "--quiet",  "--", "--seed",   "-c"};
  EXPECT_EQ(ReadArguments(Syntax(seen), args, operands), std::nullopt);
  EXPECT_EQ(operands, (std::vector<std::string>{"a", "b", "--seed", "-c"}));
  EXPECT_EQ(seen.seeds, (std::vector<std::string>{"5"}));
  EXPECT_EQ(seen.options, (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(seen.quiet, 1);

  // A value may itself start with a dash when it is the next word.
  Seen next;
  operands.clear();
  EXPECT_EQ(ReadArguments(Syntax(next), {"--seed", "-1"}, operands), std::nullopt);
  EXPECT_EQ(next.seeds, (std::vector<std::string>{"-1"}));
}

TEST(CommandLine, RefusesWhatItCannotReadWithTheUsageStatus) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const Case cases[] = {
      {{"--seed", "1", "--seed=2"}, "--seed is given twice"},
      {{"--quiet", "--quiet"}, "--quiet is given twice"},
      {{"--quiet=yes"}, "--quiet takes no value"},
      {{"--seed"}, "--seed needs N"},
      {{"--seed=bad"}, "--seed takes a number"},
      {{"--sead=1"}, "unknown option '--sead'"},
      {{"-x"}, "unknown option '-x'"},
  };
  for (const Case& k : cases) {
    Seen seen;
    std::vector<std::string> operands;
    ::testing::internal::CaptureStderr();
    const std::optional<int> status = ReadArguments(Syntax(seen), k.args, operands);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << k.problem;
    EXPECT_EQ(
        err.rfind(std::string("korvane-tool try: ") + k.problem + "\nusage: korvane-tool try", 0),
        0u)
        << err;
  }
}

TEST(CommandLine, HelpPrintsEveryOptionAndEndsTheCommand) {
  Seen seen;
  std::vector<std::string> operands;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(ReadArguments(Syntax(seen), {"x", "--help", "--seed=bad"}, operands), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("usage: korvane-tool try <base>\n", 0), 0u) << out;
  for (const char* line :
       {"  --seed N             a seed\n", "  --option NAME        repeatable\n",
        "  --quiet              a switch\n", "  --help               this text\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  EXPECT_TRUE(seen.seeds.empty());
}

TEST(CommandLine, WrapsLongHelpUnderItsColumn) {
  const std::string text = Wrapped(std::string(30, 'a') + " " + std::string(30, 'b'), 4, 40);
  EXPECT_EQ(text, "    " + std::string(30, 'a') + "\n    " + std::string(30, 'b') + "\n");
}

TEST(OptionalRules, EveryRuleHasOneNameACaptionAndItsOwnFields) {
  std::set<std::string_view> names;
  for (const OptionalRule& rule : kOptionalRules) {
    EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
    if (!rule.alsoCalled.empty()) {
      EXPECT_TRUE(names.insert(rule.alsoCalled).second);
    }
    EXPECT_FALSE(rule.caption.empty());
    EXPECT_EQ(FindOptionalRule(rule.name), &rule);
    // Member pointers have no order, so distinctness is checked pair by pair.
    for (const OptionalRule& other : kOptionalRules) {
      if (&other == &rule) continue;
      EXPECT_FALSE(other.chosen == rule.chosen) << rule.name << " " << other.name;
      EXPECT_FALSE(other.allowed == rule.allowed) << rule.name << " " << other.name;
    }
  }
  EXPECT_EQ(FindOptionalRule("command-delays")->name, "delays");
  EXPECT_EQ(FindOptionalRule("snow"), nullptr);
  EXPECT_EQ(OptionalRuleNames(), "free-deploy, russian, kessel, delays, better-command, extended");
}

}  // namespace
}  // namespace korvane::tool
