// The computer opponent's history file: any bytes are read (short and long files are
// tolerated), and what the game then does with a history must hold for every record:
// pick the slot of a new game, match this game against the past ones, record a day, judge
// a stage.
#include "ai/army_command.h"
#include "ai/history.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One campaign and one history for every input, set back to the same start each time:
  // these records are large enough that allocating them anew took more time under the
  // sanitizers than the rules below. The rules touch only the game record, the history
  // (which the parse overwrites whole) and the generator.
  static HeadlessFrontend ui;
  static const auto c = std::make_unique<Campaign>(ui);
  static const auto blank = std::make_unique<TGame>();
  static Bytes image(StoredSize<TAI>());
  c->Game = *blank;
  c->RandSeed = 0;
  c->Game.ScenarioName = "Jena";
  c->Game.Sides[kFrance].Control = true;
  c->Game.DayNbr = static_cast<Word>(size % 20);
  c->AI[kFrance].reset();
  if (!c->AI[kPrussia]) c->AI[kPrussia] = std::make_unique<TAI>();
  TAI& ai = *c->AI[kPrussia];
  ParseHistory(fuzz::View(data, size), ai);
  ai.CurGameNbr = FindWeakestHistory(ai);
  ChooseNewGameSlot(*c);
  InitializeGame(*c);
  if (const Word g = OverallHistoryCheck(*c, kPrussia); g != 0)
    ModifyOrdersForPast(*c, kPrussia, g);
  UpdateGameTurn(*c, kPrussia);
  // Judging a stage reads the levels and references as they stand, at any value of their
  // type: it must neither overflow nor count through the type's range.
  c->Game.VPS.Current = static_cast<Integer>(size % 601) - 300;
  for (Word p = 1; p <= 3; ++p)
    PersonalitySatisfaction(*c, kPrussia, p, static_cast<Word>(1 + size % 3), 0);
  WriteStored(MutableByteView(image), 0, ai);
  return 0;
}
