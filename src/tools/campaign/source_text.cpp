/*
 * Turns an authoring text file into token lines and reads typed values out of them.
 * ReadSourceLines numbers the raw lines and has Tokenize cut each one; a LineReader then walks one
 * line's tokens with a single forward position. Failures, from an unclosed quote to a number out
 * of range, end in Refuse, which throws a SourceError, so callers get either a usable value or an
 * exception.
 */
#include "campaign/source_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace korvane::campaign {

namespace {

std::string Where(const SourcePlace& place) {
  if (place.line > 0) return place.file + ":" + std::to_string(place.line) + ": ";
  return place.file + ": ";
}

}  // namespace

SourceError::SourceError(const SourcePlace& place, const std::string& message)
    : std::runtime_error(Where(place) + message) {}

SourceError::SourceError(const std::string& whole) : std::runtime_error(whole) {}

void Refuse(const SourcePlace& place, const std::string& message) {
  throw SourceError(place, message);
}

std::vector<std::string> Tokenize(const std::string& text, const SourcePlace& place) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (ch == '#') break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    // Looked for before bare words, so blanks and '#' inside quotes stay in the token. A pair of
    // quotes with nothing between them still yields an empty token.
    if (ch == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string::npos) Refuse(place, "a quoted name is not closed");
      tokens.push_back(text.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    std::size_t end = i;
    // A quote also ends a bare word: ab"c d" gives the two tokens ab and c d.
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' &&
           text[end] != '#' && text[end] != '"')
      ++end;
    tokens.push_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path, const std::string& shown,
                                        bool optional) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    if (optional && !std::filesystem::exists(path, ec)) return {};
    Refuse({shown, 0}, "cannot be opened");
  }
  std::vector<SourceLine> lines;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before blank and comment lines are dropped, so messages match the line numbers an
    // editor shows.
    ++number;
    SourcePlace place{shown, number};
    std::vector<std::string> tokens = Tokenize(text, place);
    if (!tokens.empty()) lines.push_back({place, std::move(tokens)});
  }
  return lines;
}

// Only a reference to the line is kept, so the SourceLine must outlive the reader.
LineReader::LineReader(const SourceLine& line, std::size_t from) : line_(line), pos_(from) {}

const std::string& LineReader::Peek() const {
  // Static, because the returned reference has to stay valid after the call.
  static const std::string empty;
  return AtEnd() ? empty : line_[pos_];
}

std::string LineReader::Next(const char* what) {
  if (AtEnd()) Fail(std::string("expected ") + what + " at the end of the line");
  return line_[pos_++];
}

bool IsNumber(const std::string& token) {
  if (token.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so a stale value would reject a good
  // number.
  errno = 0;
  std::strtod(token.c_str(), &end);
  return errno == 0 && end == token.c_str() + token.size();
}

long LineReader::Int(const char* what, long lo, long hi) {
  std::string token = Next(what);
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(token.c_str(), &end, 10);
  if (errno != 0 || end != token.c_str() + token.size())
    Fail(std::string(what) + " must be a whole number, not '" + token + "'");
  if (v < lo || v > hi)
    Fail(std::string(what) + " " + token + " is outside " + std::to_string(lo) + ".." +
         std::to_string(hi));
  return v;
}

double LineReader::Real(const char* what, double lo, double hi) {
  std::string token = Next(what);
  if (!IsNumber(token)) Fail(std::string(what) + " must be a number, not '" + token + "'");
  double v = std::strtod(token.c_str(), nullptr);
  // IsNumber lets "nan" through, and NaN compares false with both bounds, so it needs its own
  // test.
  if (!std::isfinite(v) || v < lo || v > hi) {
    std::ostringstream range;
    range << lo << ".." << hi;
    Fail(std::string(what) + " " + token + " is outside " + range.str());
  }
  return v;
}

bool LineReader::Accept(const std::string& word) {
  if (!AtEnd() && line_[pos_] == word) {
    ++pos_;
    return true;
  }
  return false;
}

void LineReader::Fail(const std::string& message) const {
  Refuse(line_.place, message);
}

std::string ToLatin1(const std::string& utf8, const SourcePlace& place) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // Joins five bits of the lead byte with six of the next: ü is C3 BC, giving 0xC0 | 0x3C =
      // 0xFC.
      unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      if (code > 0xFF) Refuse(place, "'" + utf8 + "' has a character the game cannot store");
      out += static_cast<char>(code);
      ++i;
    } else {
      Refuse(place, "'" + utf8 + "' has a character the game cannot store");
    }
  }
  return out;
}

std::size_t CharCount(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace korvane::campaign
