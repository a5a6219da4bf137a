#include "ai/history.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "files/file_system.h"
#include "files/game_checks.h"
#include "state/random.h"
#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// A name as a message shows it: control characters as \xHH, so the message stays one line.
std::string Quoted(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : text) {
    // A plain char may be negative, which would spoil both the range test and the kHex index. A
    // newline, 0x0A, comes out as \x0a.
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// A Control of zero marks the side as the computer's.
bool ComputerSide(const Campaign& c, Word side) {
  return !c.Game.Sides[side].Control;
}

// Empty when no folder the caller gave holds the file: the process's working directory
// is never searched, so two games in one process never read each other's history.
// Anything under the name counts as the file, so a FIFO or a folder there is reported
// rather than passed over for a shipped history further down the list.
fs::path HistoryPathToRead(const Campaign& c, const std::string& name) {
  std::error_code ec;
  auto there = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
  if (!c.HistoryDir.empty() && there(c.HistoryDir / name)) return c.HistoryDir / name;
  for (const fs::path& dir : c.DataDirs)
    if (!dir.empty() && there(dir / name)) return dir / name;
  return {};
}

// The slot a new game takes in one history.
Word NewGameSlot(const TAI& ai) {
  // A nonzero FinalTurn means the slot already holds a game, so the next one is taken. From slot
  // 16 that runs past the end and the weakest is sought instead.
  Word slot = ai.CurGameNbr;
  if (slot >= 1 && slot <= kHistorySlots && ai.GameSits[slot].FinalTurn != 0) {
    ++slot;
    if (slot > kHistorySlots) slot = FindWeakestHistory(ai);
  }
  // Reached with 0 when FindWeakestHistory found nothing under 100 days. The strict comparison
  // gives ties to the lowest slot, and the result is always a valid index.
  if (slot < 1 || slot > kHistorySlots) {
    slot = 1;
    for (Word g = 2; g <= kHistorySlots; ++g)
      if (ai.GameSits[g].FinalTurn < ai.GameSits[slot].FinalTurn) slot = g;
  }
  return slot;
}

// Leaves everything untouched when the side has no record or its slot is out of range, so
// CurGameNbr has to be chosen before this runs.
void InitializeSide(Campaign& c, Word side) {
  TAI* record = HistoryOf(c, side);
  if (!record) return;
  TAI& ai = *record;
  const Word g = ai.CurGameNbr;
  if (g < 1 || g > kHistorySlots) return;
  for (Word d = 1; d <= kHistoryDays; ++d) {
    for (TCityAI& town : ai.CityH[g][d]) town = TCityAI{};
    ai.TurnMatch[g][d] = 0;
  }
  TGameSituation& sit = ai.GameSits[g];
  sit = TGameSituation{};
  if (side == kFrance) {
    // The draw is made even when scenario 1 overrides it below, so the random sequence advances
    // equally in every scenario.
    sit.Personality = static_cast<Word>(Random(c, 2) + 2);
    if (c.Game.ScenarioNbr == 1) sit.Personality = 1;
    for (TFrenchPersonality& p : ai.FrenchPersonality) p.Strat = 0;
  } else {
    sit.Personality = 2;
    if (c.Game.ScenarioNbr == 1) sit.Personality = 1;
    if (c.Game.ScenarioNbr == 3) sit.Personality = 3;
    for (TPrussianPersonality& p : ai.PrussianPersonality) p.Strat = 0;
  }
  // There is one slot number for both sides, so when both are initialised the later side's number
  // stays.
  c.Game.AINmbr = g;
}

}  // namespace

std::string HistoryFileName(const Campaign& c, Word side) {
  // The name comes from a game record, which anyone may have written: only a plain file
  // name may become part of a path, whatever the record says.
  const std::string scenario = c.Game.ScenarioName.str();
  if (!FileNameProblem(scenario).empty()) return {};
  return scenario + (side == kFrance ? "F.his" : "C.his");
}

TAI* HistoryOf(Campaign& c, Word side) {
  // The side is checked before it is used as an index, so any value may be passed.
  return side == kFrance || side == kPrussia ? c.AI[side].get() : nullptr;
}

const TAI* HistoryOf(const Campaign& c, Word side) {
  return side == kFrance || side == kPrussia ? c.AI[side].get() : nullptr;
}

bool IsHistorySize(std::size_t size) {
  return size == StoredSize<TAI>() || size == StoredSize<TAI>() - 1;
}

void ParseHistory(ByteView bytes, TAI& out) {
  if (bytes.size() >= StoredSize<TAI>()) {
    ReadStored(bytes, 0, out);
    return;
  }
  Bytes image(StoredSize<TAI>(), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  ReadStored(ByteView(image), 0, out);
}

namespace {

// Only a file of one of the two sizes a history has is read; anything else under the
// name (empty, cut short, too long, a FIFO) is no history. The game then plays with an
// empty one, as it does when there is no file, but says so and keeps the file as it is.
std::unique_ptr<TAI> ReadHistory(Campaign& c, Word side) {
  auto record = std::make_unique<TAI>();
  c.HistoryNotes[side].clear();
  c.HistoryKeptOff[side] = false;
  FileBytes file;
  const std::string name = HistoryFileName(c, side);
  // A write killed half way leaves its temporary; the history itself is whole.
  if (!name.empty() && !c.HistoryDir.empty())
    RemoveStaleTemporaries(c.HistoryDir / name, SystemFiles());
  const fs::path path = name.empty() ? fs::path() : HistoryPathToRead(c, name);
  if (path.empty()) {
    if (!name.empty())
      c.HistoryNotes[side] = name + ": no history yet; the computer opponent starts a new one";
  } else if (Status s = ReadFileBytes(path, StoredSize<TAI>(), file); !s) {
    c.HistoryNotes[side] = s.message() + "; the computer opponent plays without its history";
    c.HistoryKeptOff[side] = true;
  } else if (file.truncated || !IsHistorySize(file.bytes.size())) {
    c.HistoryNotes[side] = path.filename().string() + ": " +
                           (file.truncated ? "longer than " + ByteCount(StoredSize<TAI>())
                                           : ByteCount(file.bytes.size())) +
                           ", not a history (" + ByteCount(StoredSize<TAI>()) +
                           " expected); the computer opponent plays without its "
                           "history and leaves the file as it is";
    c.HistoryKeptOff[side] = true;
  } else {
    ParseHistory(ByteView(file.bytes), *record);
  }
  record->CurGameNbr = FindWeakestHistory(*record);
  return record;
}

}  // namespace

void LoadAI(Campaign& c) {
  for (Word side = 1; side <= kSides; ++side) {
    c.AI[side].reset();
    c.HistoryNotes[side].clear();
    c.HistoryKeptOff[side] = false;
    if (ComputerSide(c, side)) c.AI[side] = ReadHistory(c, side);
  }
}

void LoadAIForSide(Campaign& c, Word side, bool resumed) {
  // Both records are dropped first, so at most the requested side has a history afterwards, and
  // none if the side is invalid.
  for (auto& record : c.AI) record.reset();
  if (side != kFrance && side != kPrussia) return;
  c.AI[side] = ReadHistory(c, side);
  TAI& ai = *c.AI[side];
  const Word saved = c.Game.AINmbr;
  // Returning here skips InitializeSide, which would wipe the days already recorded for the
  // resumed game.
  if (resumed && saved >= 1 && saved <= kHistorySlots) {
    ai.CurGameNbr = saved;
    return;
  }
  ai.CurGameNbr = NewGameSlot(ai);
  InitializeSide(c, side);
}

Status SaveAI(Campaign& c) {
  bool any = false;
  for (Word side = 1; side <= kSides; ++side)
    if (ComputerSide(c, side) && c.AI[side]) any = true;
  if (!any) return Status::Ok();
  // Without a folder from the caller the history is kept for this game only.
  if (c.HistoryDir.empty()) return Status::Error("no folder is set for the history files");
  for (Word side = 1; side <= kSides; ++side) {
    if (!ComputerSide(c, side) || !c.AI[side] || c.HistoryKeptOff[side]) continue;
    const std::string name = HistoryFileName(c, side);
    if (name.empty())
      return Status::Error("the scenario name " + Quoted(c.Game.ScenarioName.str()) +
                           " cannot name a history file");
    Bytes image(StoredSize<TAI>());
    WriteStored(MutableByteView(image), 0, *c.AI[side]);
    if (Status s = WriteBlock(c.HistoryDir / name, ByteView(image)); !s) return s;
  }
  return Status::Ok();
}

Status SaveAIForPlayer(Campaign& c) {
  // A game given no folder keeps its history for itself by design; nothing is lost.
  if (c.HistoryDir.empty()) return Status::Ok();
  if (Status s = SaveAI(c); !s) {
    Status said =
        Status::Error("The computer opponent's history could not be saved: " + s.message());
    if (c.HistorySaveProblem.empty()) c.HistorySaveProblem = said.message();
    return said;
  }
  return Status::Ok();
}

void DestroyHistory(Campaign& c) {
  for (auto& record : c.AI) record.reset();
}

Word FindWeakestHistory(const TAI& ai) {
  // Starting at 100 with a strict comparison excludes slots of 100 days or more and gives ties to
  // the lower slot: counts of 5, 3, 3 yield slot 2.
  Word bound = 100;
  Word result = 0;
  for (Word g = 1; g <= kHistorySlots; ++g) {
    if (ai.GameSits[g].FinalTurn < bound) {
      bound = ai.GameSits[g].FinalTurn;
      result = g;
    }
  }
  return result;
}

void ChooseNewGameSlot(Campaign& c) {
  for (auto& record : c.AI)
    if (record) record->CurGameNbr = NewGameSlot(*record);
}

void ResumeGameSlot(Campaign& c) {
  // Copied before the loop because InitializeGame overwrites Game.AINmbr. The same value is tested
  // for both records, so either both resume or both start afresh.
  const Word slot = c.Game.AINmbr;
  bool fresh = false;
  for (auto& record : c.AI) {
    if (!record) continue;
    if (slot >= 1 && slot <= kHistorySlots) {
      record->CurGameNbr = slot;
    } else {
      record->CurGameNbr = NewGameSlot(*record);
      fresh = true;
    }
  }
  if (fresh) InitializeGame(c);
}

void InitializeGame(Campaign& c) {
  // France first: its personality is drawn, and the draws keep this order.
  for (Word side = 1; side <= kSides; ++side)
    if (ComputerSide(c, side)) InitializeSide(c, side);
}

TownDay SeenTowns(const Campaign& c) {
  TownDay seen;
  for (Word t = 1; t <= kTowns; ++t) {
    const TCities& town = c.Game.Cities[t];
    seen[t] = {town.Side, town.ActualEnemyStrength, town.ActualFriendlyStrength};
  }
  return seen;
}

void UpdateGameTurn(Campaign& c, Word side, const TownDay& seen) {
  TAI* record = HistoryOf(c, side);
  if (!record) return;
  TAI& ai = *record;
  const Word g = ai.CurGameNbr;
  if (g < 1 || g > kHistorySlots) return;
  const Word d = c.Game.DayNbr == 0 ? Word{1} : c.Game.DayNbr;
  // Days beyond the table are not stored, yet FinalTurn below still counts them.
  if (d <= kHistoryDays) ai.CityH[g][d] = seen;
  ++ai.GameSits[g].FinalTurn;
}

void UpdateGameTurn(Campaign& c, Word side) {
  UpdateGameTurn(c, side, SeenTowns(c));
}

Word OverallHistoryCheck(Campaign& c, Word side) {
  TAI* record = HistoryOf(c, side);
  if (!record) return 0;
  TAI& ai = *record;
  Word best = 0;
  Word result = 0;
  for (Word g = 1; g <= kHistorySlots; ++g) {
    if (ai.GameSits[g].FinalTurn == 0 || g == ai.CurGameNbr) continue;
    ai.GameSits[g].CurMatch = 0;
    Word most = 0;
    Word day = 0;
    for (Word d = 1; d <= kHistoryDays; ++d) {
      // The first two days look alike in every game; they only count while this game is
      // young enough for them to say something.
      if (d == 1 && c.Game.TurnNbr > 3) continue;
      if (d == 2 && c.Game.TurnNbr > 4) continue;
      Word count = 0;
      for (Word t = 1; t <= kTowns; ++t)
        if (ai.CityH[g][d][t].Side == c.Game.Cities[t].Side) ++count;
      ai.TurnMatch[g][d] = count;
      // Equal counts go to the later day: 20, 24 and 24 matching towns on days 3, 4 and 5 select
      // day 5. Between slots the comparison is strict, so the lower slot wins a tie.
      if (count >= most) {
        most = count;
        day = d;
      }
    }
    if (day != 0) {
      ai.GameSits[g].CurMatch = day;
      if (day > best) {
        best = day;
        result = g;
      }
    }
  }
  return result;
}

void ModifyOrdersForPast(Campaign& c, Word side, Word g) {
  // Done ahead of the checks, so no assumed strength from an earlier call survives when there is
  // no usable match.
  for (TCities& town : c.Game.Cities) town.AssumedEnemyStrength = 0;
  const TAI* record = HistoryOf(c, side);
  if (!record || g < 1 || g > kHistorySlots) return;
  const TAI& ai = *record;
  const Word day = ai.GameSits[g].CurMatch;
  if (day < 1 || day > kHistoryDays) return;
  for (Word t = 1; t <= kTowns; ++t) {
    TCities& town = c.Game.Cities[t];
    town.PredictedEnemyStrength = 0;
    town.AssumedEnemyStrength = ai.CityH[g][day][t].EnemyStrengthHere;
    // Percentage of towns whose owner agreed on the matched day; half of them gives 50.
    town.Certainty = static_cast<Word>(ai.TurnMatch[g][day] * 100 / kTowns);
    for (Word k = 1; k <= 3 && day + k <= kHistoryDays; ++k) {
      // Each day's share is rounded down before it is added: with certainty 60, strengths 10, 7
      // and 4 add 6, 4 and 2, making 12. Days past the end of the table add nothing.
      town.PredictedEnemyStrength =
          static_cast<Word>(town.PredictedEnemyStrength +
                            ai.CityH[g][day + k][t].EnemyStrengthHere * town.Certainty / 100);
    }
  }
}

}  // namespace korvane
