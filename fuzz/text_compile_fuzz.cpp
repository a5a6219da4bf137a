// The text form that compile reads: any text is refused with "<file>:<line>: <message>"
// (or "<file>: <message>" for a fault of no one line), or builds blocks that pass the
// checks of a loaded file and dump back to a text that parses to the same blocks.
#include <string_view>

#include "files/text_form.h"
#include "fuzz_support.h"
#include "state/history_record.h"

using namespace korvane;

namespace {

void RequireMessage(const Status& s) {
  fuzz::RequireOneLine(s.message());
  fuzz::Require(s.message().rfind("in.txt:", 0) == 0, "a refusal without its file: " + s.message());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (IsHistoryText(text)) {
    auto ai = std::make_unique<TAI>();
    if (Status s = ParseHistoryText(text, "in.txt", *ai); !s) RequireMessage(s);
    return 0;
  }
  auto game = std::make_unique<TGame>();
  auto map = std::make_unique<TMap>();
  bool hasMap = false;
  if (Status s = ParseGameText(text, "in.txt", *game, *map, hasMap); !s) {
    RequireMessage(s);
    return 0;
  }
  auto game2 = std::make_unique<TGame>();
  auto map2 = std::make_unique<TMap>();
  bool hasMap2 = false;
  const std::string dumped = DumpGameText(*game, hasMap ? map.get() : nullptr);
  const Status again = ParseGameText(dumped, "in.txt", *game2, *map2, hasMap2);
  fuzz::Require(again.ok(), "a dump of compiled blocks does not compile: " + again.message());
  // compile also wants the closing line: every text is judged whole or not in one line,
  // and a dump is always whole.
  if (Status end = CheckTextEnd(text, "in.txt"); !end) RequireMessage(end);
  fuzz::Require(CheckTextEnd(dumped, "in.txt").ok(), "a dump is not whole");
  fuzz::Require(*game2 == *game && (!hasMap || *map2 == *map), "dump and compile disagree");
  return 0;
}
