// history: what the computer opponent has learnt, in a player's words, and the way back to
// the history that came with the game.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "ai/history.h"
#include "command_line.h"
#include "commands.h"
#include "files/blocks.h"
#include "files/data_folders.h"
#include "files/byte_layout.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

// Returns the status so that a caller can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kExitBadInput;
}

// Every option of history, in the order --help lists them.
CommandSyntax HistorySyntax(bool& reset, std::vector<fs::path>& from) {
  return {"history",
          "<file.his> [--reset [--shipped DIR]]",
          "prints what a computer opponent's history holds: the games recorded and, for each "
          "nation's three personalities, the stage, switches, levels, weights and satisfaction",
          {{"--reset", "", "return the file to the history shipped with the game",
            [&reset](const std::string&) {
              reset = true;
              return std::string();
            }},
           {"--shipped", "DIR",
            "where the shipped history files are (default: the game's data folder beside this "
            "tool, or an installed one); repeatable, searched in order",
            [&from](const std::string& v) {
              from.emplace_back(v);
              return std::string();
            },
            true}}};
}

// A history file the game wrote holds values in these ranges; anything else is damage
// (a truncated copy, another file under the name), and explaining such a file would only
// mislead. The game itself reads any file without complaint, as it always has.
std::string FirstDamage(ByteView bytes, const TAI& ai) {
  const std::size_t full = StoredSize<TAI>();
  // A file one byte short is accepted as well as a full one. This test has to come first, because
  // the loop below reads raw bytes at fixed offsets.
  if (bytes.size() != full && bytes.size() != full - 1)
    return ByteCount(bytes.size()) + ", expected " + ByteCount(full) + " (a history file)";
  // Slot 0 is allowed.
  if (ai.CurGameNbr > kHistorySlots)
    return "the game in progress names slot " + std::to_string(ai.CurGameNbr) + ", not 0..16";
  for (Word g = 1; g <= kHistorySlots; ++g) {
    const std::string where = "slot " + std::to_string(g) + ": ";
    // Slot entries are 7 bytes apart from byte 2 on, so slot 1 is at 2, slot 2 at 9 and slot 16 at
    // 107. The raw byte is read so that a value such as 7 is reported as 7, not as a plain yes.
    const std::uint8_t completed = bytes[2 + 7 * (g - 1)];
    const TGameSituation& sit = ai.GameSits[g];
    if (completed > 1) return where + "completed is " + std::to_string(completed) + ", not 0 or 1";
    // Zero passes here and in the tests below, since an unused slot or stage holds it.
    if (sit.Personality > kPersonalities)
      return where + "personality " + std::to_string(sit.Personality) + ", not 0..3";
    if (sit.CurMatch > kHistoryDays)
      return where + "matched day " + std::to_string(sit.CurMatch) + ", not 0..32";
    for (Word d = 1; d <= kHistoryDays; ++d)
      for (Word t = 1; t <= kTowns; ++t)
        if (ai.CityH[g][d][t].Side > kSides)
          return where + "day " + std::to_string(d) + ", town " + std::to_string(t) +
                 " held by side " + std::to_string(ai.CityH[g][d][t].Side) + ", not 0..2";
  }
  for (Word p = 1; p <= kPersonalities; ++p) {
    if (ai.FrenchPersonality[p].Strat > kStages)
      return "French personality " + std::to_string(p) + ": stage " +
             std::to_string(ai.FrenchPersonality[p].Strat) + ", not 0..3";
    if (ai.PrussianPersonality[p].Strat > kStages)
      return "Prussian personality " + std::to_string(p) + ": stage " +
             std::to_string(ai.PrussianPersonality[p].Strat) + ", not 0..3";
  }
  // An empty string means no damage was found.
  return "";
}

template <class T>
std::string Value(const T& v) {
  if constexpr (std::is_same_v<T, bool>)
    return v ? "yes" : "no";
  else
    return std::to_string(v);
}

// Every field of a personality, one line each: the value for stages 1, 2 and 3.
template <class P>
void PrintPersonality(const P& personality, Word number, const TAI& ai) {
  // A FinalTurn of 0 marks an unused slot, which must not count as a game.
  unsigned games = 0;
  for (Word g = 1; g <= kHistorySlots; ++g)
    if (ai.GameSits[g].FinalTurn != 0 && ai.GameSits[g].Personality == number) ++games;
  std::printf("  personality %u: stage %u%s, %u recorded games played with it\n",
              static_cast<unsigned>(number), static_cast<unsigned>(personality.Strat),
              personality.Strat == 0 ? " (no game in progress)" : "", games);
  std::printf("    %-38s %8s %8s %8s\n", "by stage", "1", "2", "3");
  // Fields calls the lambda for each member with its name. Plain numbers such as Strat are passed
  // over, and the rest are arrays indexed by stage from 1 to 3. The trailing auto... takes up
  // further arguments this printout has no use for.
  Fields(personality, [](const char* name, const auto& field, std::size_t, auto...) {
    using F = std::decay_t<decltype(field)>;
    if constexpr (!std::is_arithmetic_v<F>) {
      // The widths must match the heading row above, or the stage columns no longer line up.
      std::printf("    %-38s %8s %8s %8s\n", name, Value(field[1]).c_str(), Value(field[2]).c_str(),
                  Value(field[3]).c_str());
    }
  });
}

void PrintHistory(const fs::path& path, const TAI& ai) {
  std::printf("history %s\n", path.filename().string().c_str());
  std::printf("slot of the last game begun: %u\n", static_cast<unsigned>(ai.CurGameNbr));
  unsigned empty = 0;
  std::printf("games recorded:\n");
  for (Word g = 1; g <= kHistorySlots; ++g) {
    const TGameSituation& sit = ai.GameSits[g];
    // Unused slots are only counted, and reported as one total after the list.
    if (sit.FinalTurn == 0) {
      ++empty;
      continue;
    }
    std::printf("  slot %2u: personality %u, %u days, %s\n", static_cast<unsigned>(g),
                static_cast<unsigned>(sit.Personality), static_cast<unsigned>(sit.FinalTurn),
                sit.Completed ? "completed" : "not completed");
  }
  std::printf("  %u empty slots\n", empty);
  std::printf("French personalities (played when the computer commands France):\n");
  for (Word p = 1; p <= kPersonalities; ++p) PrintPersonality(ai.FrenchPersonality[p], p, ai);
  std::printf("Prussian personalities (played when the computer commands Prussia):\n");
  for (Word p = 1; p <= kPersonalities; ++p) PrintPersonality(ai.PrussianPersonality[p], p, ai);
}

// Where the game's own files are for this tool: the build's data folder beside the
// build's tools, or an installed share folder.
// The folders the game itself reads its shipped data from, found from this tool's place.
std::vector<fs::path> ShippedFolders() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ShippedDataFolders(CurrentFolderEnvironment(ec ? fs::path() : self.parent_path()));
}

// A history is "<scenario>F.his" or "<scenario>C.his" (or a copy under another ".his"
// name); any other file (a scenario, a save) this command neither explains as a damaged
// history nor replaces.
bool IsHistoryName(const std::string& name) {
  if (name.size() <= 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return end == ".his";
}

std::string NotAHistoryName(const fs::path& path) {
  return path.string() +
         ": not a history file (a history is named <scenario>F.his or <scenario>C.his)";
}

int Reset(const fs::path& path, const std::vector<fs::path>& from) {
  std::error_code ec;
  const std::string name = path.filename().string();
  if (!IsHistoryName(name)) return Fail(NotAHistoryName(path));
  for (const fs::path& dir : from) {
    const fs::path shipped = dir / name;
    if (!fs::is_regular_file(shipped, ec)) continue;
    if (fs::equivalent(shipped, path, ec))
      return Fail(path.string() + ": is the shipped history itself; nothing to reset");
    FileBytes file;
    if (Status s = ReadFileBytes(shipped, StoredSize<TAI>(), file); !s) return Fail(s.message());
    if (file.truncated || !IsHistorySize(file.bytes.size()))
      return Fail(shipped.string() + ": " + ByteCount(file.bytes.size()) +
                  ", not a history; nothing was reset");
    if (Status s = WriteBlock(path, ByteView(file.bytes)); !s) return Fail(s.message());
    std::printf("%s: reset to %s\n", path.string().c_str(), shipped.string().c_str());
    return kExitOk;
  }
  std::string where;
  for (const fs::path& dir : from) where += (where.empty() ? "" : ", ") + dir.string();
  return Fail(name + ": no shipped history of that name in " + where);
}

}  // namespace

int RunHistory(const std::vector<std::string>& args) {
  bool reset = false;
  std::vector<fs::path> from;
  const CommandSyntax syntax = HistorySyntax(reset, from);
  std::vector<std::string> operands;
  if (std::optional<int> stop = ReadArguments(syntax, args, operands)) return *stop;
  if (operands.empty()) return UsageError(syntax, "no history file given");
  if (operands.size() > 1) return UsageError(syntax, "one history file at a time");
  const std::string& file = operands[0];
  if (reset) return Reset(file, from.empty() ? ShippedFolders() : from);
  if (!IsHistoryName(fs::path(file).filename().string())) return Fail(NotAHistoryName(file));

  FileBytes bytes;
  if (Status s = ReadFileBytes(file, StoredSize<TAI>() + 1, bytes); !s) return Fail(s.message());
  if (bytes.truncated)
    return Fail(file + ": longer than " + ByteCount(StoredSize<TAI>()) +
                "; the file is damaged, 'korvane-tool history " + file +
                " --reset' returns it to the shipped one");
  auto ai = std::make_unique<TAI>();
  ParseHistory(ByteView(bytes.bytes), *ai);
  if (std::string damage = FirstDamage(ByteView(bytes.bytes), *ai); !damage.empty())
    return Fail(file + ": " + damage + "; the file is damaged, 'korvane-tool history " + file +
                " --reset' returns it to the shipped one");
  PrintHistory(file, *ai);
  return kExitOk;
}

}  // namespace korvane::tool
