// Reading the authoring sources: line-based text files with `#` comments, whitespace
// between tokens and double quotes around a token that holds blanks.
//
// Every refusal names the file and line it comes from, so a modder can go straight to
// the line that needs mending.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane::campaign {

// Where a value was written.
struct SourcePlace {
  std::string file;
  int line = 0;
};

// A refusal of the sources: "<file>:<line>: <message>" (or "<file>: <message>").
class SourceError : public std::runtime_error {
 public:
  SourceError(const SourcePlace& place, const std::string& message);
  explicit SourceError(const std::string& whole);
};

[[noreturn]] void Refuse(const SourcePlace& place, const std::string& message);

// One non-empty line, cut into tokens.
struct SourceLine {
  SourcePlace place;
  std::vector<std::string> tokens;

  std::size_t size() const { return tokens.size(); }
  const std::string& operator[](std::size_t i) const { return tokens[i]; }
};

// The lines of a file, comments and blank lines left out. `shown` is the name used in
// messages. A file that cannot be read is refused; when `optional`, a missing file
// gives nothing.
std::vector<SourceLine> ReadSourceLines(const std::filesystem::path& path, const std::string& shown,
                                        bool optional = false);

// Splits one line of text into tokens (exposed for tests of the quoting rules).
std::vector<std::string> Tokenize(const std::string& text, const SourcePlace& place);

// Reads the keyword arguments of a line, from a given token on: "size 3 vp 5 east".
// Each Take... consumes what it reads; Finish refuses any token left unread.
class LineReader {
 public:
  LineReader(const SourceLine& line, std::size_t from);

  const SourcePlace& place() const { return line_.place; }
  bool AtEnd() const { return pos_ >= line_.size(); }
  // The next token without consuming it.
  const std::string& Peek() const;
  std::string Next(const char* what);
  // An integer within lo..hi, named in the message when it is not.
  long Int(const char* what, long lo, long hi);
  double Real(const char* what, double lo, double hi);
  // When the next token is `word`, consumes it.
  bool Accept(const std::string& word);
  [[noreturn]] void Fail(const std::string& message) const;

 private:
  const SourceLine& line_;
  std::size_t pos_;
};

// Whether a token reads as a number ("51.05", "-40", "12").
bool IsNumber(const std::string& token);

// Text for the game's records: UTF-8 from the sources to the single-byte Latin-1
// characters the records hold. Refuses characters Latin-1 does not have.
std::string ToLatin1(const std::string& utf8, const SourcePlace& place);

// Number of characters (not bytes) of a UTF-8 text.
std::size_t CharCount(const std::string& utf8);

}  // namespace korvane::campaign
