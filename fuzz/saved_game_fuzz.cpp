// A saved game: the record, the map and the connection table as they lie one after the
// other in the input. What loads is then set up as the game sets up a loaded game (the
// hex stacks, the totals, the date texts), which must hold for any record that passed.
#include "files/game_files.h"
#include "files/live_checks.h"
#include "state/formations.h"
#include "fuzz_support.h"
#include "state/calendar.h"
#include "state/hex_stacks.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteView all = fuzz::View(data, size);
  const std::size_t gameSize = StoredSize<TGame>(), mapSize = StoredSize<TMap>();
  const ByteView game = all.first(std::min(size, gameSize));
  const ByteView map =
      size > gameSize ? all.subspan(gameSize, std::min(size - gameSize, mapSize)) : ByteView();
  const ByteView links = size > gameSize + mapSize ? all.subspan(gameSize + mapSize) : ByteView();
  // One set of blocks and one campaign for every input: a parse that passes fills each
  // block whole, and the set-up below reads nothing but the three blocks.
  static const auto blocks = std::make_unique<GameBlocks>();
  static HeadlessFrontend ui;
  static const auto c = std::make_unique<Campaign>(ui);
  Status s = ParseGameRecord(game, "g.ADX", blocks->Game);
  if (s) s = ParseBlock(map, "g.AMX", "Map", blocks->Map);
  if (s) s = ParseBlock(links, "cnxn.ACX", "Connections", blocks->Connections);
  if (!s) {
    fuzz::RequireOneLine(s.message());
    return 0;
  }
  c->Game = blocks->Game;
  c->Map = blocks->Map;
  c->Connections = blocks->Connections;
  SetStackNmbr(*c);
  TroopAndMoraleTotals(*c);
  DateShow(*c);
  const auto problems = LiveTableProblems(*c, 1);
  fuzz::Require(problems.empty(), "setting up a loaded game broke a table: " +
                                      (problems.empty() ? std::string() : problems.front()));
  return 0;
}
