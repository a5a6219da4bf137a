// The computer opponent's history file: any bytes are read (short and long files are
// tolerated), and what the game then does with a history must hold for every record:
// pick the slot of a new game, match this game against the past ones, record a day.
#include "ai/history.h"
#include "fuzz_support.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->Game.ScenarioName = "Jena";
  c->Game.Sides[kFrance].Control = true;
  c->Game.DayNbr = static_cast<Word>(size % 20);
  auto ai = std::make_unique<TAI>();
  ParseHistory(fuzz::View(data, size), *ai);
  ai->CurGameNbr = FindWeakestHistory(*ai);
  c->AI[kPrussia] = std::move(ai);
  ChooseNewGameSlot(*c);
  InitializeGame(*c);
  if (const Word g = OverallHistoryCheck(*c, kPrussia); g != 0)
    ModifyOrdersForPast(*c, kPrussia, g);
  UpdateGameTurn(*c, kPrussia);
  Bytes image(StoredSize<TAI>());
  WriteStored(MutableByteView(image), 0, *c->AI[kPrussia]);
  return 0;
}
