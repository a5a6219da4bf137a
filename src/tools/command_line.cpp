#include "command_line.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace korvane::tool {

namespace {

constexpr std::size_t kHelpColumn = 23;
constexpr std::size_t kWidth = 79;

const OptionSyntax* Find(const CommandSyntax& syntax, const std::string& name) {
  for (const OptionSyntax& o : syntax.options)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace

std::string Wrapped(const std::string& text, std::size_t indent, std::size_t width) {
  std::string out;
  std::string line;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
      out += std::string(indent, ' ') + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out += std::string(indent, ' ') + line + "\n";
  return out;
}

std::string UsageText(const CommandSyntax& syntax) {
  std::string out = "usage: korvane-tool " + syntax.name;
  if (!syntax.synopsis.empty()) out += " " + syntax.synopsis;
  out += "\n";
  if (!syntax.about.empty()) out += Wrapped(syntax.about, 2, kWidth);
  for (const OptionSyntax& o : syntax.options) {
    std::string head = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
    std::string help = Wrapped(o.help, kHelpColumn, kWidth);
    if (head.size() + 1 < kHelpColumn && !help.empty()) {
      out += head + help.substr(head.size());
    } else {
      out += head + "\n" + help;
    }
  }
  out += "  --help               this text\n";
  return out;
}

int UsageError(const CommandSyntax& syntax, const std::string& problem) {
  const std::string usage = UsageText(syntax);
  std::fprintf(stderr, "korvane-tool %s: %s\n%s'korvane-tool %s --help' lists the options\n",
               syntax.name.c_str(), problem.c_str(), usage.substr(0, usage.find('\n') + 1).c_str(),
               syntax.name.c_str());
  return 2;
}

std::optional<int> ReadArguments(const CommandSyntax& syntax, const std::vector<std::string>& args,
                                 std::vector<std::string>& operands) {
  std::set<std::string> seen;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a == "-" || a.empty() || a[0] != '-') {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      std::fputs(UsageText(syntax).c_str(), stdout);
      return 0;
    }
    const std::size_t equals = a.find('=');
    const std::string name = a.substr(0, equals);
    const OptionSyntax* o = Find(syntax, name);
    if (o == nullptr) return UsageError(syntax, "unknown option '" + name + "'");
    if (!o->repeatable && !seen.insert(name).second)
      return UsageError(syntax, name + " is given twice");
    std::string value;
    if (o->value.empty()) {
      if (equals != std::string::npos) return UsageError(syntax, name + " takes no value");
    } else if (equals != std::string::npos) {
      value = a.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return UsageError(syntax, name + " needs " + o->value);
    }
    if (std::string problem = o->take(value); !problem.empty()) return UsageError(syntax, problem);
  }
  return std::nullopt;
}

bool ParseWholeNumber(const std::string& text, long long lo, long long hi, long long& out) {
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stoll(text);
  return out >= lo && out <= hi;
}

}  // namespace korvane::tool
