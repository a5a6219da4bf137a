#include "files/text_form.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "safeguards.h"

namespace korvane {

namespace {

constexpr const char* kHexDigits = "0123456789abcdef";

// Counting '\r' as blank lets texts with CRLF line ends parse, since lines are cut at '\n' only.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsNameStart(char c) {
  // The cast matters because std::isalpha is undefined for negative values other than EOF, which a
  // plain char above 0x7F can be.
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Length of the name at the front of s, or 0 when none starts there: "Map[3][17]" gives 3.
std::size_t NameLength(std::string_view s) {
  if (s.empty() || !IsNameStart(s.front())) return 0;
  std::size_t n = 1;
  while (n < s.size() && IsNameChar(s[n])) ++n;
  return n;
}

// Accepts both letter cases, though the writer emits lower case; -1 marks a character that is no
// hex digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A token as a message quotes it; long garbage is cut so the message stays one line.
std::string Quote(std::string_view token) {
  if (token.empty()) return "nothing";
  constexpr std::size_t kShown = 40;
  std::string shown(token.substr(0, kShown));
  return "'" + shown + (token.size() > kShown ? "...'" : "'");
}

// Calls `line(text, number)` for every line, numbered from 1; stops when it returns false.
template <class F>
void ForEachLine(std::string_view text, F&& line) {
  int number = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    if (!line(text.substr(pos, end - pos), ++number)) return;
    pos = end + 1;
  }
}

// A line that carries a field: not blank, not a comment.
bool IsFieldLine(std::string_view trimmed) {
  return !trimmed.empty() && trimmed.front() != '#';
}

}  // namespace

namespace text_form {

void AppendQuoted(std::string& out, std::string_view text, std::string_view after) {
  out += '"';
  for (char ch : text) {
    // Without the unsigned cast, a byte above 0x7F could be negative and the shift below would
    // index outside kHexDigits.
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c >= 0x7F) {
      // Bytes outside printable ASCII are escaped so the text survives any editor and
      // any encoding it assumes.
      out += "\\x";
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    } else {
      out += ch;
    }
  }
  out += '"';
  while (!after.empty() && after.back() == '\0') after.remove_suffix(1);
  // Only trailing zeros are gone by now; inner ones stay, so bytes 41 00 42 00 00 print as 410042.
  // ParseLeaf clears the characters first, which brings the dropped zeros back.
  if (after.empty()) return;
  out += " tail ";
  for (char ch : after) {
    auto c = static_cast<unsigned char>(ch);
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
  }
}

bool AllZero(ByteView bytes) {
  for (std::uint8_t b : bytes)
    if (b != 0) return false;
  return true;
}

// Matches the exact lower-case words only; out keeps its old value on a fault.
std::string ParseBoolean(std::string_view token, bool& out) {
  if (token == "true") {
    out = true;
  } else if (token == "false") {
    out = false;
  } else {
    return "expected true or false, found " + Quote(token);
  }
  return {};
}

std::string ParseWhole(std::string_view token, long long lo, long long hi, const char* typeName,
                       long long& out) {
  long long v = 0;
  const char* first = token.data();
  const char* last = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  // On overflow from_chars still moves ptr past all the digits, so a number too long for long long
  // passes this test and gets the range message below. A leading '+' is refused here, because
  // from_chars does not accept one.
  if (token.empty() || ptr != last || (ec != std::errc() && ec != std::errc::result_out_of_range))
    return "expected a whole number, found " + Quote(token);
  if (ec == std::errc::result_out_of_range || v < lo || v > hi)
    return std::string(token) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi) +
           ", the range of " +
           (std::string("AEIOU").find(typeName[0]) != std::string::npos ? "an " : "a ") + typeName;
  out = v;
  return {};
}

std::string ParseQuoted(std::string_view value, std::size_t capacity, std::string& text,
                        std::string& tail) {
  text.clear();
  tail.clear();
  if (value.empty() || value.front() != '"')
    return "expected a string in double quotes, found " + Quote(value);
  std::size_t i = 1;
  for (;; ++i) {
    if (i >= value.size()) return "the string has no closing quote";
    auto c = static_cast<unsigned char>(value[i]);
    if (c == '"') break;
    if (c < 0x20 || c == 0x7F) return "a control character in a string must be written \\xHH";
    if (c != '\\') {
      text += value[i];
      continue;
    }
    // A backslash that ends the value yields '\0' here, which matches no escape and ends in the
    // fault below.
    char escaped = i + 1 < value.size() ? value[i + 1] : '\0';
    if (escaped == '"' || escaped == '\\') {
      text += escaped;
      ++i;
    } else if (escaped == 'x' && i + 3 < value.size() && HexValue(value[i + 2]) >= 0 &&
               HexValue(value[i + 3]) >= 0) {
      text += static_cast<char>(HexValue(value[i + 2]) * 16 + HexValue(value[i + 3]));
      // Stops on the second hex digit, and the loop's ++i steps past it. For \x41 the stored byte
      // is 4 * 16 + 1 = 65.
      i += 3;
    } else {
      return "unknown escape " + Quote(value.substr(i, escaped == 'x' ? 4 : 2)) +
             " in a string (use \\\", \\\\ or \\xHH)";
    }
  }
  std::string_view rest = Trim(value.substr(i + 1));
  if (!rest.empty()) {
    constexpr std::string_view kTail = "tail";
    // A stray word shorter than "tail" must not be cut past its end.
    if (!rest.starts_with(kTail)) return "unexpected " + Quote(rest) + " after the string";
    std::string_view hex = rest.substr(kTail.size());
    if (hex.empty() || !IsBlank(hex.front()))
      return "unexpected " + Quote(rest) + " after the string";
    hex = Trim(hex);
    // An even count guarantees that hex[k + 1] exists in the loop. Blanks between digits are not
    // skipped; HexValue refuses them.
    if (hex.size() % 2 != 0) return "the tail needs two hex digits per byte";
    for (std::size_t k = 0; k < hex.size(); k += 2) {
      int hiDigit = HexValue(hex[k]);
      int loDigit = HexValue(hex[k + 1]);
      if (hiDigit < 0 || loDigit < 0) return "the tail is not hex: " + Quote(hex);
      tail += static_cast<char>(hiDigit * 16 + loDigit);
    }
  }
  // ParseLeaf copies text and tail into the fixed array without a bound of its own, so both limits
  // must hold here. With capacity 15, 10 characters and a 6-byte tail make 16 and are refused.
  if (text.size() > capacity)
    return "the string has " + std::to_string(text.size()) + " characters, more than its " +
           std::to_string(capacity);
  if (text.size() + tail.size() > capacity)
    return "a tail of " + std::to_string(tail.size()) + " bytes does not fit after " +
           std::to_string(text.size()) + " characters in " + std::to_string(capacity);
  return {};
}

// The items are views into value and must not outlive it. Runs of blanks produce no empty items.
std::vector<std::string_view> SplitItems(std::string_view value) {
  std::vector<std::string_view> items;
  std::size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && IsBlank(value[i])) ++i;
    std::size_t start = i;
    while (i < value.size() && !IsBlank(value[i])) ++i;
    if (i > start) items.push_back(value.substr(start, i - start));
  }
  return items;
}

// Turns ".Weather.Ground" into name "Weather" and rest ".Ground". On false, rest is unchanged, and
// Assign quotes it in its message.
bool TakeName(std::string_view& rest, std::string_view& name) {
  if (rest.empty() || rest.front() != '.') return false;
  std::size_t n = NameLength(rest.substr(1));
  if (n == 0) return false;
  name = rest.substr(1, n);
  rest.remove_prefix(n + 1);
  return true;
}

bool TakeIndex(std::string_view& rest, long long& index) {
  if (rest.size() < 3 || rest.front() != '[') return false;
  std::size_t close = rest.find(']');
  if (close == std::string_view::npos || close == 1) return false;
  std::string_view digits = rest.substr(1, close - 1);
  // from_chars would accept a minus sign, so digits are checked first. Leading zeros pass: "[007]"
  // gives 7, and Assign spells the path as "[7]", so both spellings count as the same element.
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return false;
  rest.remove_prefix(close + 1);
  return true;
}

}  // namespace text_form

// ---------------------------------------------------------------------------------------

Status TextParser::Fault(int line, const std::string& message) const {
  // Line numbers start at 1, so 0 means that no line can be blamed.
  if (line <= 0) return Status::Error(fileName_ + ": " + message);
  return Status::Error(fileName_ + ":" + std::to_string(line) + ": " + message);
}

Status TextParser::Parse(std::string_view text) {
  // Clears what an earlier Parse recorded; the target blocks themselves are not reset.
  lineOfPath_.clear();
  for (Block& block : blocks_) block.firstLine = 0;
  Status result = Status::Ok();
  ForEachLine(text, [&](std::string_view line, int number) {
    result = ParseLine(line, number);
    return result.ok();
  });
  if (!result) return result;
  return CheckBlocks();
}

Status TextParser::ParseLine(std::string_view line, int number) {
  line = Trim(line);
  if (!IsFieldLine(line)) return Status::Ok();
  // Splits at the first '=', so one inside a quoted string stays in the value.
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos)
    return Fault(number, "expected <path> = <value>, found " + Quote(line));
  std::string_view path = Trim(line.substr(0, eq));
  std::string_view root = path.substr(0, NameLength(path));
  Block* block = nullptr;
  for (Block& candidate : blocks_) {
    if (candidate.root != root) continue;
    std::string_view after = path.substr(root.size());
    // The root is the longest name at the front, so "Games.X" never matches "Game". A bare "Game"
    // does match, and Assign then explains that it is a record.
    if (after.empty() || after.front() == '.' || after.front() == '[') block = &candidate;
  }
  if (block == nullptr) {
    if (path.empty()) return Fault(number, "expected a path before '='");
    std::string roots;
    for (const Block& b : blocks_) roots += (roots.empty() ? "" : " or ") + b.root;
    return Fault(number, "unknown path " + std::string(path) + ": a path starts with " + roots);
  }
  text_form::Assignment a{path.substr(root.size()), Trim(line.substr(eq + 1)), block->root};
  if (std::string error = block->assign(a); !error.empty()) return Fault(number, error);
  // The duplicate test has to follow assign, which builds the canonical path used as the key. The
  // second value is therefore already stored when the text is refused.
  auto [earlier, fresh] = lineOfPath_.emplace(a.path, number);
  if (!fresh)
    return Fault(number,
                 a.path + " is set twice (first on line " + std::to_string(earlier->second) + ")");
  if (block->firstLine == 0) block->firstLine = number;
  return Status::Ok();
}

// The checks of a loaded file, run on the blocks the text built. A problem is reported
// at the line that set the value; an element of a list ("...Route[3]") at the list's line.
Status TextParser::CheckBlocks() const {
  for (const Block& block : blocks_)
    if (Status s = Report(block.check); !s) return s;
  for (const Block& block : blocks_)
    if (block.checkMeaning)
      if (Status s = Report(block.checkMeaning); !s) return s;
  return Status::Ok();
}

Status TextParser::Report(const std::function<void(ProblemList&)>& check) const {
  ProblemList problems;
  problems.limit = 1;
  check(problems);
  if (problems.empty()) return Status::Ok();
  const StoredProblem& p = problems.items.front();
  std::string where = p.where;
  int line = 0;
  // Strips trailing indexes until a recorded path matches: "Game.Brgd[5].Route[3]" becomes
  // "Game.Brgd[5].Route", which one line set. Recorded numbers are at least 1, so a hit ends the
  // loop.
  while (line == 0) {
    if (auto it = lineOfPath_.find(where); it != lineOfPath_.end()) {
      line = it->second;
    } else if (!where.empty() && where.back() == ']') {
      where.erase(where.rfind('['));
    } else {
      break;
    }
  }
  // A fault of a whole record (a date that does not exist) lies on the last line that
  // set one of its fields.
  if (line == 0) {
    // The dot keeps a longer sibling name from matching. Taking the maximum makes the result
    // independent of the unordered map's order; if nothing matches, the message carries no line
    // number.
    const std::string prefix = p.where + ".";
    for (const auto& [path, number] : lineOfPath_)
      if (path.starts_with(prefix)) line = std::max(line, number);
  }
  return Fault(line, p.where + " " + p.what);
}

bool TextParser::Holds(std::string_view root) const {
  for (const Block& block : blocks_)
    if (block.root == root) return block.firstLine != 0;
  return false;
}

// ---------------------------------------------------------------------------------------

namespace {

constexpr std::string_view kClosingStart = "# end of text: ";

// FNV-1a over the field lines, each trimmed and ended by a newline: blank lines, comments
// and indentation do not count, so re-indenting a text leaves its digest alone.
struct TextTally {
  std::size_t lines = 0;
  std::uint64_t digest = 14695981039346656037ull;
  void Add(std::string_view line) {
    ++lines;
    for (char ch : line) digest = (digest ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    digest = (digest ^ '\n') * 1099511628211ull;
  }
};

std::string ClosingLineFor(const TextTally& tally) {
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(tally.digest));
  return std::string(kClosingStart) + std::to_string(tally.lines) + " field lines, digest " +
         digest + "\n";
}

void AppendClosingLine(std::string& out) {
  TextTally tally;
  ForEachLine(out, [&](std::string_view line, int) {
    line = Trim(line);
    if (IsFieldLine(line)) tally.Add(line);
    return true;
  });
  out += ClosingLineFor(tally);
}

}  // namespace

Status CheckTextEnd(std::string_view text, const std::string& fileName) {
  TextTally tally;
  int closing = 0, lastLine = 0, afterClosing = 0;
  std::string_view closingText;
  ForEachLine(text, [&](std::string_view line, int number) {
    line = Trim(line);
    if (line.empty()) return true;
    lastLine = number;
    if (line.starts_with(kClosingStart)) {
      closing = number;
      closingText = line;
      afterClosing = 0;
    } else if (IsFieldLine(line)) {
      tally.Add(line);
      if (closing != 0) afterClosing = number;
    }
    return true;
  });
  auto at = [&](int line, const std::string& message) {
    return Status::Error(fileName + ":" + std::to_string(line) + ": " + message);
  };
  if (closing == 0)
    return at(lastLine + 1, "expected the closing line \"" + std::string(kClosingStart) +
                                std::to_string(tally.lines) +
                                " field lines, ...\" that dump writes: the text ends early "
                                "(cut short?) or was not written by dump");
  if (afterClosing != 0)
    return at(afterClosing,
              "a field line after the closing line on line " + std::to_string(closing));
  std::string_view rest = closingText.substr(kClosingStart.size());
  std::size_t counted = 0, used = 0;
  while (used < rest.size() && rest[used] >= '0' && rest[used] <= '9' && used < 12)
    counted = counted * 10 + static_cast<std::size_t>(rest[used++] - '0');
  if (used == 0 || !rest.substr(used).starts_with(" field lines"))
    return at(closing, "the closing line does not say how many field lines the text has");
  if (counted != tally.lines)
    return at(closing, "the closing line counts " + std::to_string(counted) +
                           " field lines, the text holds " + std::to_string(tally.lines) +
                           ": lines were lost or added since dump wrote it (mend the count "
                           "after editing)");
  return Status::Ok();
}

std::string DumpGameText(const TGame& game, const TMap* map) {
  std::string out = map ? "# Korvane 1806 game record (Game.*) and map (Map[column][row].*)"
                        : "# Korvane 1806 game record (Game.*)";
  out += "; all-zero table entries are left out; korvane-tool compile rebuilds the files\n";
  AppendText(out, "Game", game);
  if (map) {
    std::size_t before = out.size();
    AppendText(out, "Map", *map);
    // A text without map lines compiles to no map file at all.
    if (out.size() == before) AppendText(out, "Map[1][1]", (*map)[1][1]);
  }
  AppendClosingLine(out);
  return out;
}

Status ParseGameText(std::string_view text, const std::string& fileName, TGame& game, TMap& map,
                     bool& hasMap) {
  game = TGame{};
  map = TMap{};
  TextParser parser(fileName);
  parser.AddBlock("Game", game);
  // The map block is added whether or not the text has map lines, so an untouched all-zero map
  // goes through the range check too.
  parser.AddBlock("Map", map);
  Status status = parser.Parse(text);
  hasMap = parser.Holds("Map");
  return status;
}

std::string DumpHistoryText(const TAI& ai) {
  std::string out =
      "# Korvane 1806 computer opponent history (AI.*); all-zero table entries are left out; "
      "korvane-tool compile rebuilds the file\n";
  AppendText(out, "AI", ai);
  AppendClosingLine(out);
  return out;
}

Status ParseHistoryText(std::string_view text, const std::string& fileName, TAI& ai) {
  ai = TAI{};
  TextParser parser(fileName);
  // Only a TGame block gets a checkMeaning, so the history passes through the range check alone.
  parser.AddBlock("AI", ai);
  return parser.Parse(text);
}

// The first field line decides and ends the scan. A text of blanks and comments gives false, as
// does "AI = 1", where no dot follows the root.
bool IsHistoryText(std::string_view text) {
  bool history = false;
  ForEachLine(text, [&](std::string_view line, int) {
    line = Trim(line);
    if (!IsFieldLine(line)) return true;
    std::string_view root = line.substr(0, NameLength(line));
    history = root == "AI" && line.size() > root.size() && line[root.size()] == '.';
    return false;
  });
  return history;
}

}  // namespace korvane
