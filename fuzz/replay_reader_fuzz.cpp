// A replay file: any bytes are read up to the last whole entry or refused in one line,
// and every moment the reader then offers must rebuild into tables a loaded game could
// hold.
#include "files/live_checks.h"
#include "fuzz_support.h"
#include "replay/reader.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto game = std::make_unique<SharedGame>();
  Replay r;
  const Status s = Replay::Parse(fuzz::View(data, size), "fuzz.kvr", r);
  if (!s) {
    fuzz::RequireOneLine(s.message());
    return 0;
  }
  fuzz::Require(r.size() > 0, "a replay read with no moment");
  if (!r.warning().empty()) fuzz::RequireOneLine(r.warning());
  for (std::size_t i : {std::size_t{0}, r.size() / 2, r.size() - 1}) {
    const Status at = r.StateAt(i, *game);
    if (!at) {
      fuzz::RequireOneLine(at.message());
      continue;
    }
    const auto problems = LiveTableProblems(*game, 1);
    fuzz::Require(problems.empty(), "a moment with a broken table: " +
                                        (problems.empty() ? std::string() : problems.front()));
  }
  for (long periods : {0L, 1L, 40L})
    fuzz::Require(r.MomentAfterPeriods(periods) < r.size(), "a moment past the end");
  for (const ReplayBattleResult& b : r.Battles())
    fuzz::Require(b.moment < r.size() && b.winner <= kSides, "a battle outside the replay");
  return 0;
}
