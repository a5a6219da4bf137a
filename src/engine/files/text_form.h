// The text form of the game files: one leaf field per line, `path = value`, every field
// named exactly as in the records' field lists.
//
//     # Korvane 1806 game text ...
//     Game.ScenarioName = "Jena"
//     Game.Weather.Ground = -3
//     Game.Cities[12].Name = "Saalfeld"
//     Game.Brgd[5].Route = 1 2 2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
//     Game.VPS.Wins[1] = 0 2
//     Map[3][17].Terrain = 2
//     AI.CityH[1][2][3].Side = 1
//
// Players and modders edit these texts and keep them under version control, so the form
// is lossless (text -> bytes reproduces the file exactly) and diff-friendly (one line per
// value, stable order: storage order). Values: Booleans `true`/`false`, numbers in
// decimal (signed where the type is), lists of numbers space-separated on one line,
// short strings in double quotes with `\"`, `\\` and `\xHH` escapes; bytes a string keeps
// past its length follow as ` tail <hex>` (trailing zeros left out).
//
// A dump ends with a closing line, "# end of text: <n> field lines, digest <hex>", so that
// a text cut short (a full disk, a lost tail of a copy) is refused by compile rather than
// compiled into a game whose missing lines silently became zero. The digest is there for
// people comparing texts; compile checks the count, which an editor who adds or removes a
// line mends by hand.
//
// An element of a table of records whose stored bytes are all zero is left out: a text
// is applied to all-zero blocks, so leaving it out loses nothing and keeps a scenario's
// 500 empty messengers out of the diff. Everything else is printed, zeros included.
//
// The visitors below recurse over the field lists, so every stored record (the game, the
// map, the history, a battle) gets its text form from its one description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/blocks.h"
#include "files/byte_layout.h"
#include "files/game_checks.h"
#include "state/history_record.h"
#include "state/map_records.h"
#include "state/records.h"

namespace korvane {

// ---------------------------------------------------------------------------------------
// The game files as text.

// The game record under `Game.` and, when given, the map under `Map[column][row].`.
// A map whose cells are all zero still prints its first cell, so the text says that it
// has a map.
std::string DumpGameText(const TGame& game, const TMap* map);

// Applies a game text to all-zero blocks. `hasMap` tells whether the text holds map
// lines. Refuses with "<file>:<line>: <message>" (or "<file>: <message>") at the first
// fault; `game` and `map` are unspecified then.
Status ParseGameText(std::string_view text, const std::string& fileName, TGame& game, TMap& map,
                     bool& hasMap);

// Whether a text ends with dump's closing line and holds the field lines it counts;
// refuses with "<file>:<line>: <message>" naming the line where it expected the closing
// line, or the closing line whose count is wrong.
Status CheckTextEnd(std::string_view text, const std::string& fileName);

// The computer opponent's history record under `AI.`.
std::string DumpHistoryText(const TAI& ai);
Status ParseHistoryText(std::string_view text, const std::string& fileName, TAI& ai);

// Whether a text describes a history record: its first field line starts with `AI.`.
bool IsHistoryText(std::string_view text);

// ---------------------------------------------------------------------------------------
// The generic machinery: usable for any stored record.

namespace text_form {

// A value printed on one line: a scalar, a short string or a list of scalars.
template <class T>
struct IsScalarList : std::false_type {};
template <class T, int Lo, int Hi>
struct IsScalarList<Arr<T, Lo, Hi>> : std::bool_constant<StoredScalar<T>> {};

template <class T>
inline constexpr bool kIsLeaf =
    StoredScalar<T> || IsShortString<T>::value || IsScalarList<T>::value;

// Non-template pieces (text_form.cpp).
void AppendQuoted(std::string& out, std::string_view text, std::string_view after);
bool AllZero(ByteView bytes);
std::string ParseBoolean(std::string_view token, bool& out);
std::string ParseWhole(std::string_view token, long long lo, long long hi, const char* typeName,
                       long long& out);
// Reads `"..." [tail HEX]`: the characters and the bytes after them.
std::string ParseQuoted(std::string_view value, std::size_t capacity, std::string& text,
                        std::string& tail);
std::vector<std::string_view> SplitItems(std::string_view value);
// Path steps: `.Name` and `[index]`. Each consumes its step from `rest` when it matches.
bool TakeName(std::string_view& rest, std::string_view& name);
bool TakeIndex(std::string_view& rest, long long& index);

template <StoredScalar T>
void AppendScalar(std::string& out, T v) {
  if constexpr (std::same_as<T, bool>) {
    out += v ? "true" : "false";
  } else {
    out += std::to_string(static_cast<long long>(v));
  }
}

template <class T>
void AppendLeaf(std::string& out, const T& value) {
  if constexpr (StoredScalar<T>) {
    AppendScalar(out, value);
  } else if constexpr (IsShortString<T>::value) {
    // A length past the capacity (only in a file that fails its checks) shows every
    // character it has; compiling gives the string its full capacity.
    std::size_t shown = value.view().size();
    std::string_view all(value.chars.data(), value.chars.size());
    AppendQuoted(out, all.substr(0, shown), all.substr(shown));
  } else {
    bool first = true;
    for (const auto& item : value) {
      if (!first) out += ' ';
      first = false;
      AppendScalar(out, item);
    }
  }
}

template <class T>
bool StoredAllZero(const T& value) {
  std::uint8_t bytes[StoredSize<T>()] = {};
  WriteStored(MutableByteView(bytes), 0, value);
  return AllZero(ByteView(bytes));
}

template <StoredScalar T>
std::string ParseScalar(std::string_view token, T& out) {
  if constexpr (std::same_as<T, bool>) {
    return ParseBoolean(token, out);
  } else {
    long long v = 0;
    std::string error = ParseWhole(token, std::numeric_limits<T>::min(),
                                   std::numeric_limits<T>::max(), ScalarTypeName<T>(), v);
    if (error.empty()) out = static_cast<T>(v);
    return error;
  }
}

template <class T>
std::string ParseLeaf(std::string_view value, T& out) {
  if constexpr (StoredScalar<T>) {
    return ParseScalar(value, out);
  } else if constexpr (IsShortString<T>::value) {
    std::string text, tail;
    std::string error = ParseQuoted(value, T::kCapacity, text, tail);
    if (!error.empty()) return error;
    out.chars.fill('\0');
    out.len = static_cast<std::uint8_t>(text.size());
    std::string all = text + tail;
    for (std::size_t i = 0; i < all.size(); ++i) out.chars[i] = all[i];
    return {};
  } else {
    std::vector<std::string_view> items = SplitItems(value);
    if (items.size() != T::kCount)
      return "has " + std::to_string(items.size()) + (items.size() == 1 ? " value" : " values") +
             ", expected " + std::to_string(T::kCount);
    std::size_t k = 0;
    for (auto& item : out) {
      std::string error = ParseScalar(items[k], item);
      if (!error.empty()) return "value " + std::to_string(k + 1) + ": " + error;
      ++k;
    }
    return {};
  }
}

}  // namespace text_form

// Appends the text of `value` at `path` ("Game", "Map", "Game.Brgd[5]"): one line per
// leaf, in storage order, all-zero elements of tables of records left out.
template <class T>
void AppendText(std::string& out, const std::string& path, const T& value) {
  if constexpr (text_form::kIsLeaf<T>) {
    out += path;
    out += " = ";
    text_form::AppendLeaf(out, value);
    out += '\n';
  } else if constexpr (IsArr<T>::value) {
    for (int i = T::kLow; i <= T::kHigh; ++i) {
      if constexpr (StoredRecord<typename T::value_type>) {
        if (text_form::StoredAllZero(value[i])) continue;
      }
      AppendText(out, path + "[" + std::to_string(i) + "]", value[i]);
    }
  } else {
    Fields(value, [&](const char* name, const auto& member, std::size_t, auto...) {
      AppendText(out, path + "." + name, member);
    });
  }
}

namespace text_form {

// One `path = value` line on its way down the field lists.
struct Assignment {
  std::string_view rest;   // the part of the path not resolved yet
  std::string_view value;  // the text after '='
  std::string path;        // the resolved part, spelled canonically ("Game.Brgd[5]")
};

// Resolves the rest of the path inside `target` and stores the value there. Returns an
// empty string, or the message of the first fault.
template <class T>
std::string Assign(T& target, Assignment& a) {
  if constexpr (kIsLeaf<T>) {
    if (!a.rest.empty()) {
      if constexpr (IsScalarList<T>::value) {
        if (a.rest.front() == '[')
          return a.path + " takes all its " + std::to_string(T::kCount) +
                 " values on one line, not one by one";
      }
      return "unknown path " + a.path + std::string(a.rest) + ": " + a.path + " has no parts";
    }
    std::string error = ParseLeaf(a.value, target);
    return error.empty() ? error : a.path + ": " + error;
  } else if constexpr (IsArr<T>::value) {
    long long i = 0;
    if (!TakeIndex(a.rest, i)) {
      if (a.rest.empty())
        return a.path + " is a table; give its elements one field per line, as " + a.path + "[" +
               std::to_string(T::kLow) + "]...";
      return "unknown path " + a.path + std::string(a.rest) + ": expected an index [" +
             std::to_string(T::kLow) + ".." + std::to_string(T::kHigh) + "] after " + a.path;
    }
    a.path += "[" + std::to_string(i) + "]";
    if (i < T::kLow || i > T::kHigh)
      return a.path + ": index outside " + std::to_string(T::kLow) + ".." +
             std::to_string(T::kHigh);
    return Assign(target[static_cast<int>(i)], a);
  } else {
    std::string_view name;
    if (!TakeName(a.rest, name)) {
      if (a.rest.empty())
        return a.path + " is a record (" + T::kName + "); give each of its fields on its own line";
      return "unknown path " + a.path + std::string(a.rest) + ": expected .<field> after " + a.path;
    }
    std::string result;
    bool found = false;
    Fields(target, [&](const char* fieldName, auto& member, std::size_t, auto...) {
      if (found || name != fieldName) return;
      found = true;
      a.path += '.';
      a.path += fieldName;
      result = Assign(member, a);
    });
    if (!found)
      return "unknown path " + a.path + "." + std::string(name) + std::string(a.rest) + ": " +
             T::kName + " has no field " + std::string(name);
    return result;
  }
}

}  // namespace text_form

// Applies `path = value` lines to one or more blocks, each under its root name ("Game",
// "Map", "AI"). Targets are used as they are: callers hand in all-zero blocks.
//
// Every fault refuses the text: unknown paths, values of the wrong kind or outside
// their type, strings past their capacity, lists of the wrong length, a path set twice.
// After the last line every block must pass the checks a loaded file passes; a value
// they refuse is reported at the line that set it.
class TextParser {
 public:
  explicit TextParser(std::string fileName) : fileName_(std::move(fileName)) {}

  template <class T>
  void AddBlock(std::string root, T& target) {
    Block block;
    block.root = std::move(root);
    block.assign = [&target](text_form::Assignment& a) { return text_form::Assign(target, a); };
    block.check = [&target, name = block.root](ProblemList& problems) {
      Bytes bytes(StoredSize<T>(), 0);
      WriteStored(MutableByteView(bytes), 0, target);
      CheckStoredAny<T>(ByteView(bytes), name, problems);
    };
    if constexpr (std::same_as<T, TGame>) {
      block.checkMeaning = [&target, name = block.root](ProblemList& problems) {
        CheckGameMeaning(target, name, problems);
      };
    }
    blocks_.push_back(std::move(block));
  }

  Status Parse(std::string_view text);

  // Whether a line of the text set a field of the block `root`.
  bool Holds(std::string_view root) const;

 private:
  struct Block {
    std::string root;
    std::function<std::string(text_form::Assignment&)> assign;
    std::function<void(ProblemList&)> check;
    // What a record's values mean together (names, dates); asked only once every block
    // is in range, so a value out of range is reported before a date left unset.
    std::function<void(ProblemList&)> checkMeaning;
    int firstLine = 0;
  };

  Status Fault(int line, const std::string& message) const;
  Status ParseLine(std::string_view line, int number);
  Status CheckBlocks() const;
  // Runs one check and reports its first problem at the line that set the value.
  Status Report(const std::function<void(ProblemList&)>& check) const;

  std::string fileName_;
  std::vector<Block> blocks_;
  std::unordered_map<std::string, int> lineOfPath_;
};

}  // namespace korvane
