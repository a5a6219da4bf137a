/*
 * Builds one history record holding both nations' opening personalities. Each nation's file is
 * parsed into a scratch record of its own, checked for values outside its table, and only that
 * table is copied into the shared result, so neither file can disturb the other's part. A missing
 * file becomes a note, while one that cannot be opened or parsed is refused.
 */
#include "campaign/personalities.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "campaign/source_text.h"
#include "files/text_form.h"

namespace korvane::campaign {

namespace fs = std::filesystem;

namespace {

// Parses one nation's file into a fresh record and keeps only that nation's table.
// `Table` picks the table out of a record.
template <class Pick>
bool ReadNation(const fs::path& path, const std::string& shown, const char* nation, Pick pick,
                TAI& into, std::vector<std::string>& notes) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    notes.push_back(shown + " not found: the " + nation +
                    " personalities of the history files are left empty");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse({shown, 0}, "cannot be opened");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = std::make_unique<TAI>();
  if (Status s = ParseHistoryText(text, shown, *parsed); !s) throw SourceError(s.message());
  // Blank this nation's table in a copy and compare the remainder with an untouched record:
  // whatever differs was set outside the table.
  auto rest = std::make_unique<TAI>(*parsed);
  pick(*rest) = {};
  static const auto kEmpty = std::make_unique<TAI>();
  if (!(*rest == *kEmpty))
    Refuse({shown, 0}, std::string("sets values outside the ") + nation +
                           " personalities; this file holds only those");
  pick(into) = pick(*parsed);
  return true;
}

}  // namespace

std::unique_ptr<TAI> ReadPersonalities(const fs::path& dir, const std::string& shownDir,
                                       std::vector<std::string>& notes) {
  auto ai = std::make_unique<TAI>();
  ReadNation(
      dir / "personalities" / "french.txt", shownDir + "/personalities/french.txt", "French",
      [](TAI & a) -> auto& { return a.FrenchPersonality; }, *ai, notes);
  ReadNation(
      dir / "personalities" / "prussian.txt", shownDir + "/personalities/prussian.txt", "Prussian",
      [](TAI & a) -> auto& { return a.PrussianPersonality; }, *ai, notes);
  return ai;
}

}  // namespace korvane::campaign
