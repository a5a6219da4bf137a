// The game record loader (.ADX): every input is refused with one line or loads into a
// record that writes back to the same bytes and passes the checks again.
#include <algorithm>

#include "files/game_checks.h"
#include "files/game_files.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One record for every input: a parse that passes fills every field, and a record this
  // large costs more to allocate under the sanitizers than most refusals take.
  static const auto game = std::make_unique<TGame>();
  const Status s = ParseGameRecord(fuzz::View(data, size), "g.ADX", *game);
  if (!s) {
    fuzz::RequireOneLine(s.message());
    return 0;
  }
  const Bytes again = WriteRecord(*game);
  fuzz::Require(std::equal(again.begin(), again.end(), data, data + size),
                "a loaded record does not write back");
  ProblemList meaning;
  CheckGameMeaning(*game, "", meaning);
  fuzz::Require(meaning.empty(), "a loaded record fails its own checks");
  return 0;
}
