// The computer opponent's history record: up to 16 past games, day by day, and the
// three personalities of each nation. The file is an image of this record.
#pragma once

#include "state/field_list.h"
#include "state/records.h"

namespace korvane {

// These four sizes fix the byte layout: changing one moves the offsets written out in the field
// lists below and the kBytes of the records that use it.
inline constexpr int kHistorySlots = 16;
inline constexpr int kHistoryDays = 32;
inline constexpr int kPersonalities = 3;
inline constexpr int kStages = 3;

// One past game's summary. Stored packed in 1 + 2 + 2 + 2 = 7 bytes, while in memory the compiler
// normally pads after the Boolean, so it has to be read and written through Fields and not copied
// whole.
struct TGameSituation {
  // StoredSize returns this figure when the record is nested, so it must equal the end of the last
  // field: CurMatch at 5 plus 2 bytes.
  static constexpr std::size_t kBytes = 7;
  static constexpr const char* kName = "TGameSituation";
  bool Completed = false;
  Word Personality = 0;
  Word FinalTurn = 0;
  Word CurMatch = 0;
  // Compares member by member, so padding bytes never make two equal records differ.
  friend bool operator==(const TGameSituation&, const TGameSituation&) = default;
};

template <RecordOf<TGameSituation> S, class V>
constexpr void Fields(S& r, V&& v) {
  // No field in this or the later lists carries a Range or a checksum role: RangeOf finds no
  // limits for a loaded value, and RecordCheckSum would give 0 for these records.
  v("Completed", r.Completed, 0);
  v("Personality", r.Personality, 1);
  v("FinalTurn", r.FinalTurn, 3);
  v("CurMatch", r.CurMatch, 5);
}

// One town on one day of one game. It is the most repeated record here, 16 x 32 x 88 = 45056
// times, so each byte added to it would grow the file by 45056 bytes.
struct TCityAI {
  static constexpr std::size_t kBytes = 6;
  static constexpr const char* kName = "TCityAI";
  Word Side = 0;
  Word EnemyStrengthHere = 0;
  Word FriendlyStrengthHere = 0;
  friend bool operator==(const TCityAI&, const TCityAI&) = default;
};

template <RecordOf<TCityAI> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Side", r.Side, 0);
  v("EnemyStrengthHere", r.EnemyStrengthHere, 2);
  v("FriendlyStrengthHere", r.FriendlyStrengthHere, 4);
}

using StageFlags = Table<bool, kStages>;
using StageWords = Table<Word, kStages>;
using StageLevels = Table<Integer, kStages>;

// The French settings, one value per stage in every table. Apart from Strat the fields come in
// blocks: switches, one table of words, levels, ratings, then Satisfaction. Members stand in
// storage order, which the field list repeats with offsets, so a new field has to be entered in
// both places and kBytes raised.
struct TFrenchPersonality {
  static constexpr std::size_t kBytes = 311;
  static constexpr const char* kName = "TFrenchPersonality";
  Word Strat = 0;
  // Seventeen switch tables start here, each 3 bytes when stored, one Boolean per stage.
  StageFlags AvoidPrussianConc;
  StageFlags LookForCutOff;
  StageFlags AttackWeakCities;
  StageFlags AttackConc;
  StageFlags AttackCrossings;
  StageFlags WhenWestAttackCities;
  StageFlags WhenWestAttack;
  StageFlags WhenEastDriveForBerlin;
  StageFlags WhenEastAttackCities;
  StageFlags WhenEastAttack;
  StageFlags DriveForSaxony;
  StageFlags KeepArmyConc;
  StageFlags AttackIfOutnumbered;
  StageFlags AttackIfRussiansArrive;
  StageFlags AttackIfBattleVictoriesGreater;
  StageFlags HaltWhenOutOfSupply;
  StageFlags AttackIfCutOffCorps;
  // Holds a Word per stage where the entries above hold a Boolean, so it takes 6 bytes and not 3.
  StageWords HaltWhenShattered;
  // The levels follow the order of the switches above, with one for HaltWhenShattered at the end:
  // eighteen tables of 12 bytes.
  StageLevels AvoidPrussianConcLevel;
  StageLevels LookForCutOffLevel;
  StageLevels AttackWeakCitiesLevel;
  StageLevels AttackConcLevel;
  StageLevels AttackCrossingsLevel;
  StageLevels WhenWestAttackCitiesLevel;
  StageLevels WhenWestAttackLevel;
  StageLevels WhenEastDriveForBerlinLevel;
  StageLevels WhenEastAttackCitiesLevel;
  StageLevels WhenEastAttackLevel;
  StageLevels DriveForSaxonyLevel;
  StageLevels KeepArmyConcLevel;
  StageLevels AttackIfOutnumberedLevel;
  StageLevels AttackIfRussiansArriveLevel;
  StageLevels AttackIfBattleVictoriesGreaterLevel;
  StageLevels HaltWhenOutOfSupplyLevel;
  StageLevels AttackIfCutOffCorpsLevel;
  StageLevels HaltWhenShatteredLevel;
  StageWords AttackTargetRtg;
  StageWords ProtectTargetRtg;
  StageWords HoldTargetRtg;
  StageWords CutOffTargetRtg;
  StageLevels Satisfaction;
  friend bool operator==(const TFrenchPersonality&, const TFrenchPersonality&) = default;
};

template <RecordOf<TFrenchPersonality> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Strat", r.Strat, 0);
  // Each switch table advances the offset by 3: 2 + 17 x 3 = 53, where HaltWhenShattered begins.
  v("AvoidPrussianConc", r.AvoidPrussianConc, 2);
  v("LookForCutOff", r.LookForCutOff, 5);
  v("AttackWeakCities", r.AttackWeakCities, 8);
  v("AttackConc", r.AttackConc, 11);
  v("AttackCrossings", r.AttackCrossings, 14);
  v("WhenWestAttackCities", r.WhenWestAttackCities, 17);
  v("WhenWestAttack", r.WhenWestAttack, 20);
  v("WhenEastDriveForBerlin", r.WhenEastDriveForBerlin, 23);
  v("WhenEastAttackCities", r.WhenEastAttackCities, 26);
  v("WhenEastAttack", r.WhenEastAttack, 29);
  v("DriveForSaxony", r.DriveForSaxony, 32);
  v("KeepArmyConc", r.KeepArmyConc, 35);
  v("AttackIfOutnumbered", r.AttackIfOutnumbered, 38);
  v("AttackIfRussiansArrive", r.AttackIfRussiansArrive, 41);
  v("AttackIfBattleVictoriesGreater", r.AttackIfBattleVictoriesGreater, 44);
  v("HaltWhenOutOfSupply", r.HaltWhenOutOfSupply, 47);
  v("AttackIfCutOffCorps", r.AttackIfCutOffCorps, 50);
  v("HaltWhenShattered", r.HaltWhenShattered, 53);
  // The levels start at the odd offset 59, as nothing is aligned in the file, and step by 12: 59 +
  // 18 x 12 = 275, the first rating.
  v("AvoidPrussianConcLevel", r.AvoidPrussianConcLevel, 59);
  v("LookForCutOffLevel", r.LookForCutOffLevel, 71);
  v("AttackWeakCitiesLevel", r.AttackWeakCitiesLevel, 83);
  v("AttackConcLevel", r.AttackConcLevel, 95);
  v("AttackCrossingsLevel", r.AttackCrossingsLevel, 107);
  v("WhenWestAttackCitiesLevel", r.WhenWestAttackCitiesLevel, 119);
  v("WhenWestAttackLevel", r.WhenWestAttackLevel, 131);
  v("WhenEastDriveForBerlinLevel", r.WhenEastDriveForBerlinLevel, 143);
  v("WhenEastAttackCitiesLevel", r.WhenEastAttackCitiesLevel, 155);
  v("WhenEastAttackLevel", r.WhenEastAttackLevel, 167);
  v("DriveForSaxonyLevel", r.DriveForSaxonyLevel, 179);
  v("KeepArmyConcLevel", r.KeepArmyConcLevel, 191);
  v("AttackIfOutnumberedLevel", r.AttackIfOutnumberedLevel, 203);
  v("AttackIfRussiansArriveLevel", r.AttackIfRussiansArriveLevel, 215);
  v("AttackIfBattleVictoriesGreaterLevel", r.AttackIfBattleVictoriesGreaterLevel, 227);
  v("HaltWhenOutOfSupplyLevel", r.HaltWhenOutOfSupplyLevel, 239);
  v("AttackIfCutOffCorpsLevel", r.AttackIfCutOffCorpsLevel, 251);
  v("HaltWhenShatteredLevel", r.HaltWhenShatteredLevel, 263);
  v("AttackTargetRtg", r.AttackTargetRtg, 275);
  v("ProtectTargetRtg", r.ProtectTargetRtg, 281);
  v("HoldTargetRtg", r.HoldTargetRtg, 287);
  v("CutOffTargetRtg", r.CutOffTargetRtg, 293);
  // The last field ends the record: 299 + 3 x 4 = 311, which is kBytes.
  v("Satisfaction", r.Satisfaction, 299);
}

// The Prussian counterpart, built of the same blocks but with fewer switches. Some names occur in
// both records at different offsets, KeepArmyConc at 35 in the French and 23 here, so neither list
// can serve for the other.
struct TPrussianPersonality {
  static constexpr std::size_t kBytes = 239;
  static constexpr const char* kName = "TPrussianPersonality";
  Word Strat = 0;
  StageFlags AvoidFrenchConc;
  StageFlags LookToCounterOpen;
  StageFlags CounterAttackWeakCities;
  StageFlags CounterAttackEnemyConc;
  StageFlags DefendWestCities;
  StageFlags DefendCrossings;
  StageFlags DefendSaxony;
  StageFlags KeepArmyConc;
  StageFlags AttackIfOutnumbered;
  StageFlags CounterAttackWestOfElbe;
  StageFlags AttackIfRussiansArrive;
  StageFlags AttackIfCutOffCorps;
  StageFlags AttackIfBattleVictoriesGreater;
  // Unlike the French HaltWhenShattered, this table has no level of its own, so there are thirteen
  // levels for the thirteen switches.
  StageWords WithdrawWhenShattered;
  StageLevels AvoidFrenchConcLevel;
  StageLevels LookToCounterOpenLevel;
  StageLevels CounterAttackWeakCitiesLevel;
  StageLevels CounterAttackEnemyConcLevel;
  StageLevels DefendWestCitiesLevel;
  StageLevels DefendCrossingsLevel;
  StageLevels DefendSaxonyLevel;
  StageLevels KeepArmyConcLevel;
  StageLevels AttackIfOutnumberedLevel;
  StageLevels CounterAttackWestOfElbeLevel;
  StageLevels AttackIfRussiansArriveLevel;
  // These two levels are stored in the opposite order to their switches.
  StageLevels AttackIfBattleVictoriesGreaterLevel;
  StageLevels AttackIfCutOffCorpsLevel;
  StageWords AttackTargetRtg;
  StageWords ProtectTargetRtg;
  StageWords HoldTargetRtg;
  StageWords CutOffTargetRtg;
  StageLevels Satisfaction;
  friend bool operator==(const TPrussianPersonality&, const TPrussianPersonality&) = default;
};

template <RecordOf<TPrussianPersonality> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Strat", r.Strat, 0);
  // Thirteen switch tables of 3 bytes: 2 + 13 x 3 = 41, where WithdrawWhenShattered begins.
  v("AvoidFrenchConc", r.AvoidFrenchConc, 2);
  v("LookToCounterOpen", r.LookToCounterOpen, 5);
  v("CounterAttackWeakCities", r.CounterAttackWeakCities, 8);
  v("CounterAttackEnemyConc", r.CounterAttackEnemyConc, 11);
  v("DefendWestCities", r.DefendWestCities, 14);
  v("DefendCrossings", r.DefendCrossings, 17);
  v("DefendSaxony", r.DefendSaxony, 20);
  v("KeepArmyConc", r.KeepArmyConc, 23);
  v("AttackIfOutnumbered", r.AttackIfOutnumbered, 26);
  v("CounterAttackWestOfElbe", r.CounterAttackWestOfElbe, 29);
  v("AttackIfRussiansArrive", r.AttackIfRussiansArrive, 32);
  v("AttackIfCutOffCorps", r.AttackIfCutOffCorps, 35);
  v("AttackIfBattleVictoriesGreater", r.AttackIfBattleVictoriesGreater, 38);
  v("WithdrawWhenShattered", r.WithdrawWhenShattered, 41);
  // Thirteen level tables of 12 bytes: 47 + 13 x 12 = 203, the first rating.
  v("AvoidFrenchConcLevel", r.AvoidFrenchConcLevel, 47);
  v("LookToCounterOpenLevel", r.LookToCounterOpenLevel, 59);
  v("CounterAttackWeakCitiesLevel", r.CounterAttackWeakCitiesLevel, 71);
  v("CounterAttackEnemyConcLevel", r.CounterAttackEnemyConcLevel, 83);
  v("DefendWestCitiesLevel", r.DefendWestCitiesLevel, 95);
  v("DefendCrossingsLevel", r.DefendCrossingsLevel, 107);
  v("DefendSaxonyLevel", r.DefendSaxonyLevel, 119);
  v("KeepArmyConcLevel", r.KeepArmyConcLevel, 131);
  v("AttackIfOutnumberedLevel", r.AttackIfOutnumberedLevel, 143);
  v("CounterAttackWestOfElbeLevel", r.CounterAttackWestOfElbeLevel, 155);
  v("AttackIfRussiansArriveLevel", r.AttackIfRussiansArriveLevel, 167);
  // This pair must keep the stored order, victories at 179 and cut-off corps at 191. Both have the
  // same type and size, so swapping them would still load but exchange their values.
  v("AttackIfBattleVictoriesGreaterLevel", r.AttackIfBattleVictoriesGreaterLevel, 179);
  v("AttackIfCutOffCorpsLevel", r.AttackIfCutOffCorpsLevel, 191);
  v("AttackTargetRtg", r.AttackTargetRtg, 203);
  v("ProtectTargetRtg", r.ProtectTargetRtg, 209);
  v("HoldTargetRtg", r.HoldTargetRtg, 215);
  v("CutOffTargetRtg", r.CutOffTargetRtg, 221);
  // Ends at 227 + 12 = 239, which is kBytes.
  v("Satisfaction", r.Satisfaction, 227);
}

// The whole history in one object of some 273 KB, held by value, so a copy or a local variable of
// this type is costly.
struct TAI {
  static constexpr std::size_t kBytes = 273124;
  static constexpr const char* kName = "TAI";
  Word CurGameNbr = 0;
  Table<TGameSituation, kHistorySlots> GameSits;
  // Indexed by game slot, then day, like CityH below.
  Table<Table<Word, kHistoryDays>, kHistorySlots> TurnMatch;
  // Indexed by game slot, then day, then town. In the file a town takes 6 bytes, a day 88 x 6 =
  // 528 and a game 32 x 528 = 16896.
  Table<Table<Table<TCityAI, kTowns>, kHistoryDays>, kHistorySlots> CityH;
  Table<TFrenchPersonality, kPersonalities> FrenchPersonality;
  Table<TPrussianPersonality, kPersonalities> PrussianPersonality;
  friend bool operator==(const TAI&, const TAI&) = default;
};

template <RecordOf<TAI> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("CurGameNbr", r.CurGameNbr, 0);
  // Sixteen summaries of 7 bytes fill 112, so TurnMatch follows at 114.
  v("GameSits", r.GameSits, 2);
  v("TurnMatch", r.TurnMatch, 114);
  // The table takes 16 x 16896 = 270336 bytes, nearly the whole file, and ends at 271474. A change
  // in the number of towns would shift both personality tables.
  v("CityH", r.CityH, 1138);
  v("FrenchPersonality", r.FrenchPersonality, 271474);
  // Three French records of 311 bytes put this at 271474 + 933 = 272407; three Prussian ones of
  // 239 bring the end to 273124, which is kBytes.
  v("PrussianPersonality", r.PrussianPersonality, 272407);
}

}  // namespace korvane
