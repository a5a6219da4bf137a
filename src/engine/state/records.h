// The game record and every table it holds, each with its field list.
//
// The field names, order and offsets are the storage format of the scenario and
// saved-game files and of the records that travel over the network, so they must not be
// reordered. In memory the fields are ordinary C++ values; the byte layout lives only in
// the offsets below (see state/field_list.h and files/byte_layout.h).
//
// The names keep the game's abbreviations (docs/glossary.md: a TBrigade is a division,
// Crp a corps, Spls supplies). Across the records, Temp... fields hold the order the
// player is preparing on a panel, Reported... fields what his headquarters last heard by
// report under full fog of war, and LX/LY a unit's hex, OX/OY its objective. A comment
// naming k... constants gives the field's code set (state/codes.h, state/calendar.h);
// tables are 1-based and 0 in a reference field means none.
#pragma once

#include <cstdint>

#include "state/field_list.h"
#include "state/table.h"

namespace korvane {

using Word = std::uint16_t;
using Integer = std::int32_t;
using Byte = std::uint8_t;
using ShortInt = std::int8_t;

// Sizes of the tables of the game record.
inline constexpr int kTowns = 88;
// LeaderName tests its argument against this bound. The table sizes are also built into the TGame
// offsets: one more leader would add 35 bytes, moving ArmyHQ from 8848 to 8883 and every later
// table with it.
inline constexpr int kLeaders = 19;
inline constexpr int kArmies = 2;
inline constexpr int kCorps = 18;
// The size of the Brgd table, so a division number is an index to a TBrigade. At 96 it still fits
// the Byte-wide ToDvn of a messenger.
inline constexpr int kDivisions = 96;
inline constexpr int kWagons = 100;
inline constexpr int kMessengers = 500;
// At 297 bytes each, these reports take 89100 of the 158702 bytes of the stored game, more than
// everything else in it together.
inline constexpr int kGeneralReports = 300;
inline constexpr int kBattleReports = 50;
inline constexpr int kEnemyReports = 100;
inline constexpr int kCaptureReports = 40;
inline constexpr int kSides = 2;

// FogOf uses a side number directly as an index into TGame::Sides, so these two values must stay
// within 1 to kSides. Changing one would also give a new meaning to the Side stored in existing
// records.
inline constexpr Word kFrance = 1;
inline constexpr Word kPrussia = 2;

// Index 0 of a table means "none"; these say whether a stored number names an entry.
inline constexpr bool IsTown(Word t) {
  // The parameter is unsigned, so a negative number wraps high and fails the upper test: -1
  // arrives as 65535. Both ends are inclusive; 1 and 88 pass, 0 and 89 do not.
  return t >= 1 && t <= kTowns;
}
// ArmyLeaderName asks this before it indexes ArmyHQ. Byte-wide references such as TCorps::Army
// widen to Word without loss, so they can be passed as they are.
inline constexpr bool IsArmy(Word a) {
  return a >= 1 && a <= kArmies;
}
// CorpsOf and CorpsLeaderName depend on this before they index CrpsHQ. A division whose Crp is 0
// therefore gives nullptr instead of a lookup at 0.
inline constexpr bool IsCorps(Word k) {
  return k >= 1 && k <= kCorps;
}
// A pass only means that the number lies within the table. Whether that division is in play is
// told by the entry's own Active flag, which ActiveOnHex tests.
inline constexpr bool IsDivision(Word d) {
  return d >= 1 && d <= kDivisions;
}

// A side's fog of war level (TPlayer.Fog): Minimal, it sees every enemy; Enemy, it sees
// the enemies its troops see; Full, it sees even its own forces only by report.
inline constexpr Word kMinimalFog = 1;
inline constexpr Word kEnemyFog = 2;
// A side's fog of war level at which it sees its own forces only by report.
inline constexpr Word kFullFog = 3;

// ---------------------------------------------------------------------------------------

struct TDate {
  static constexpr std::size_t kBytes = 5;
  static constexpr const char* kName = "TDate";
  Word Year = 0;
  Byte Month = 0;   // 1..12
  Byte Day = 0;     // 1..31
  Byte Period = 0;  // kMorning, kMidDay, kAfternoon or kNight (state/calendar.h)
  friend bool operator==(const TDate&, const TDate&) = default;
};

// Walks the record for a visitor. Each call hands v the field's name, a reference to the live
// member and its byte offset, followed where needed by a range and a sum mark, so v must accept
// several argument counts and types. It is called by name and never forwarded, because the same
// visitor has to serve every call.
template <RecordOf<TDate> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Year", r.Year, 0, kSum);
  // The upper bounds go one past the calendar, 13 for the month and 32 for the day, and 0 is the
  // value of a date never filled in. Code that indexes a table of months has to test for both ends
  // itself.
  v("Month", r.Month, 2, Range{0, 13}, kSum);
  v("Day", r.Day, 3, Range{0, 32}, kSum);
  v("Period", r.Period, 4, Range{0, 7}, kSum);
}

struct TWeather {
  static constexpr std::size_t kBytes = 6;
  static constexpr const char* kName = "TWeather";
  Table<bool, 2> PrevRain;  // [1] rain at the draw before last, [2] at the last draw
  Table<bool, 2> PrevSnow;  // the same for snow
  Byte Conditions = 0;      // kClearSkies, kRaining or kSnowing (state/calendar.h)
  ShortInt Ground = 0;      // ground condition, -10..10
  friend bool operator==(const TWeather&, const TWeather&) = default;
};

template <RecordOf<TWeather> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("PrevRain", r.PrevRain, 0, kSum);
  v("PrevSnow", r.PrevSnow, 2, kSum);
  v("Conditions", r.Conditions, 4, Range{0, 3}, kSum);
  // The signed fields that carry a mark take kSumSigned instead of kSum. The sign matters when a
  // byte is widened: -3 has the same bits as 253, and only a signed reading stays within -10 to
  // 10.
  v("Ground", r.Ground, 5, Range{-10, 10}, kSumSigned);
}

struct TPlayer {
  static constexpr std::size_t kBytes = 18;
  static constexpr const char* kName = "TPlayer";
  bool Control = false;      // a person commands this side; false: the computer does
  bool Server = false;       // this side plays on the machine that hosts a network game
  bool Messengers = false;   // spare, carried and never read
  bool DoneTurn = false;     // network game: the side has ended its orders phase
  bool ShowMarched = false;  // spare, carried and never read
  bool IAmHost = false;      // in a saved network game: the side the hosting machine played
  bool free2 = false;        // spare
  bool free3 = false;        // spare
  Word Fog = 0;              // fog of war: kMinimalFog, kEnemyFog or kFullFog
  Word AvgMorale = 0;        // side-wide mean morale, kept by the daily totals
  Word Casualties = 0;       // the side's losses so far, in strength points
  Integer CheckSum = 0;      // network checksum, written by the synchronisation round
  friend bool operator==(const TPlayer&, const TPlayer&) = default;
};

template <RecordOf<TPlayer> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Control", r.Control, 0, kSum);
  v("Server", r.Server, 1, kSum);
  v("Messengers", r.Messengers, 2, kSum);
  v("DoneTurn", r.DoneTurn, 3, kSum);
  v("ShowMarched", r.ShowMarched, 4, kSum);
  v("IAmHost", r.IAmHost, 5);
  v("free2", r.free2, 6);
  v("free3", r.free3, 7);
  // The range ends at 3, which is kFullFog. PlayerUnderFullFog tests for that level by equality,
  // so a level added above it would not count as full fog there.
  v("Fog", r.Fog, 8, Range{0, 3}, kSum);
  v("AvgMorale", r.AvgMorale, 10, kSum);
  v("Casualties", r.Casualties, 12, kSum);
  // The sum's own entry carries no mark. A sum that counted itself would no longer match once it
  // had been stored.
  v("CheckSum", r.CheckSum, 14);
}

struct TCities {
  static constexpr std::size_t kBytes = 91;
  static constexpr const char* kName = "TCities";
  ShortString<17> Name;
  bool Active = false;      // the town is in this scenario
  bool EastOfElbe = false;  // French hands here count as the Elbe crossed
  Word LX = 0;              // the town's hex: column
  Word LY = 0;              // and row
  Byte Side = 0;            // who holds it: 0 nobody, kFrance, kPrussia
  Byte Size = 0;            // size class 0..5: which depots, centres, hospitals it allows
  Byte VP = 0;              // victory points for holding it
  Word ReportedSide = 0;    // who holds it as the army last heard (full fog)
  Word ReportedSply = 0;    // its stock as the army last heard (full fog)
  Word Spls = 0;            // supplies stocked here: a depot when not 0
  Word SplyDice = 0;        // dice of forage the town yields each morning
  Word SplyRng = 0;         // carried and checksummed, never read
  Word Forage = 0;          // forage to be had here today
  Word Hospital = 0;        // a hospital when not 0, growing up to the town's Size
  Word DaysUnderSeige = 0;  // days it has been besieged
  Word Fort = 0;            // fortification: sees one hex out, strengthens the defence
  Integer CheckSum = 0;     // network checksum
  // The computer opponent's assessment of the town.
  Word KnownEnemyStrength = 0;         // enemy strength near the town that the planner knows of
  Word ActualEnemyStrength = 0;        // enemy strength truly near it
  Word AssumedEnemyStrength = 0;       // enemy strength there in the best-matching past game
  Word Certainty = 0;                  // how well that past game matches, in percent
  Word PredictedEnemyStrength = 0;     // enemy strength that game had there three turns on
  Word EnemyGreater = 0;               // how far the enemy outnumbers us here, 0 unless clearly
  Word KnownFriendlyStrength = 0;      // own strength near the town as known
  Word ActualFriendlyStrength = 0;     // own strength truly near it
  Word PredictedFriendlyStrength = 0;  // own strength the past game had there three turns on
  Word FriendlyGreater = 0;            // how far we outnumber the enemy here, 0 unless clearly
  Word isClosestCorpsTo = 0;           // the planning side's corps nearest the town, 0 none
  bool isFriendlyCity = false;         // held by the planning side
  bool isEnemyCity = false;            // not held by the planning side
  bool NotSafe = false;                // a friendly town the enemy can reach
  bool CityUnknown = false;            // an enemy town with known enemy strength in it
  Word Threatened = 0;                 // 1: a friendly town with the enemy in or near it
  Word RecceTargetRating = 0;          // worth as a place to reconnoitre
  Word RetreatTargetRating = 0;        // worth as a place to fall back on
  Word HoldTargetRating = 0;           // worth as a place to hold
  Word ProtectTargetRating = 0;        // worth as a place to protect
  Word AttackTargetRating = 0;         // worth as a place to attack
  Word CutOffTargetRating = 0;         // worth as a place to cut the enemy off
  Word NmbrSplsAssign = 0;             // the stock the quartermaster wants here, 0 none
  friend bool operator==(const TCities&, const TCities&) = default;
};

template <RecordOf<TCities> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Name", r.Name, 0);
  v("Active", r.Active, 18, kSum);
  v("EastOfElbe", r.EastOfElbe, 19, kSum);
  v("LX", r.LX, 20, kColumn, kSum);
  v("LY", r.LY, 22, kRow, kSum);
  v("Side", r.Side, 24, kSideRange, kSum);
  v("Size", r.Size, 25, Range{0, 5}, kSum);
  v("VP", r.VP, 26, kSum);
  // The stored fields are packed without padding, so this Word begins at the odd offset 27. Its
  // bytes must be copied or assembled, not read through a Word pointer. It is also wider than
  // Side, which is a single Byte.
  v("ReportedSide", r.ReportedSide, 27, kSideRange, kSum);
  v("ReportedSply", r.ReportedSply, 29, kSum);
  v("Spls", r.Spls, 31, kSum);
  v("SplyDice", r.SplyDice, 33, kSum);
  v("SplyRng", r.SplyRng, 35, kSum);
  v("Forage", r.Forage, 37, kSum);
  v("Hospital", r.Hospital, 39, kSum);
  v("DaysUnderSeige", r.DaysUnderSeige, 41, kSum);
  v("Fort", r.Fort, 43, kSum);
  // From here to the end of the list no field has a mark or a range. Rewriting the assessment of a
  // town therefore touches no marked field, but a number such as isClosestCorpsTo has to be tested
  // before it is used as an index.
  v("CheckSum", r.CheckSum, 45);
  v("KnownEnemyStrength", r.KnownEnemyStrength, 49);
  v("ActualEnemyStrength", r.ActualEnemyStrength, 51);
  v("AssumedEnemyStrength", r.AssumedEnemyStrength, 53);
  v("Certainty", r.Certainty, 55);
  v("PredictedEnemyStrength", r.PredictedEnemyStrength, 57);
  v("EnemyGreater", r.EnemyGreater, 59);
  v("KnownFriendlyStrength", r.KnownFriendlyStrength, 61);
  v("ActualFriendlyStrength", r.ActualFriendlyStrength, 63);
  v("PredictedFriendlyStrength", r.PredictedFriendlyStrength, 65);
  v("FriendlyGreater", r.FriendlyGreater, 67);
  v("isClosestCorpsTo", r.isClosestCorpsTo, 69);
  v("isFriendlyCity", r.isFriendlyCity, 71);
  v("isEnemyCity", r.isEnemyCity, 72);
  v("NotSafe", r.NotSafe, 73);
  v("CityUnknown", r.CityUnknown, 74);
  v("Threatened", r.Threatened, 75);
  v("RecceTargetRating", r.RecceTargetRating, 77);
  v("RetreatTargetRating", r.RetreatTargetRating, 79);
  v("HoldTargetRating", r.HoldTargetRating, 81);
  v("ProtectTargetRating", r.ProtectTargetRating, 83);
  v("AttackTargetRating", r.AttackTargetRating, 85);
  v("CutOffTargetRating", r.CutOffTargetRating, 87);
  v("NmbrSplsAssign", r.NmbrSplsAssign, 89);
}

struct TLeaders {
  static constexpr std::size_t kBytes = 35;
  static constexpr const char* kName = "TLeaders";
  ShortString<19> Name;
  bool Active = false;  // the leader is in this scenario
  Byte Side = 0;        // 0 none, kFrance, kPrussia
  Word Ntn = 0;         // nation: 4 Prussian, 5 Russian; other values are data
  Word Rank = 0;        // rank, scenario data
  Word Assigned = 0;    // the corps he leads, 0 none (cleared when it is removed)
  Byte Inspire = 0;     // inspiration 0..10: with Admin, the stress a corps bears
  Byte Combat = 0;      // combat 0..10: leadership in battle
  Byte Admin = 0;       // administration 0..10: how readily orders are taken in
  Integer CheckSum = 0;
  friend bool operator==(const TLeaders&, const TLeaders&) = default;
};

template <RecordOf<TLeaders> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Name", r.Name, 0);
  v("Active", r.Active, 20, kSum);
  v("Side", r.Side, 21, kSideRange, kSum);
  v("Ntn", r.Ntn, 22, kSum);
  v("Rank", r.Rank, 24, kSum);
  v("Assigned", r.Assigned, 26, kCorpsRef, kSum);
  v("Inspire", r.Inspire, 28, kRating, kSum);
  v("Combat", r.Combat, 29, kRating, kSum);
  v("Admin", r.Admin, 30, kRating, kSum);
  v("CheckSum", r.CheckSum, 31);
}

struct TArmy {
  static constexpr std::size_t kBytes = 83;
  static constexpr const char* kName = "TArmy";
  ShortString<17> Name;
  bool InComm = false;  // in communication with its communication centre
  bool Human = false;   // a person commands it
  bool Active = false;  // in play
  bool NoLOC = false;   // its line of communication is cut
  Byte EntryTurn = 0;   // days until it arrives, 0 on the map
  Byte Inspire = 0;     // the commanding leader's ratings, 0..10 each
  Byte Combat = 0;
  Byte Admin = 0;
  Word LX = 0;             // headquarters hex: column
  Word LY = 0;             // and row
  Word OX = 0;             // the army's objective hex: column
  Word OY = 0;             // and row
  Word EnterPtX = 0;       // where its convoys and late corps enter the map: column
  Word EnterPtY = 0;       // and row
  Byte Leader = 0;         // its commanding leader, 0 none
  Byte Side = 0;           // kFrance or kPrussia; army s is side s's
  Byte Ntn = 0;            // nation code 0..7, as TLeaders::Ntn
  Byte CommSource = 0;     // town that is its communication centre, 0 none
  Byte HospitalLocn = 0;   // town holding its hospital, 0 none
  Word ReplaceLvl = 0;     // replacements left to return wounded to the ranks
  Word Troops = 0;         // the army's total strength
  Word Guns = 0;           // its total artillery
  Word NbrBrgd = 0;        // number of its divisions
  Word NbrCrp = 0;         // number of its corps
  Integer AiStance = 0;    // carried and checksummed, never read
  Word AttachHQ = 0;       // the corps the headquarters travels with, 0 none
  Word UnreadReports = 0;  // delivered reports the player has not read
  Word Pic = 0;            // symbol picture of the headquarters
  Integer CheckSum = 0;    // network checksum
  // The computer opponent's working fields.
  bool isFriendlyHQ = false;         // of the planning side
  bool isEnemyHQ = false;            // not of the planning side
  bool isAvailable = false;          // still free to be given a goal
  bool isSupplyRouteExists = false;  // a copy of InComm for the planner
  bool inBattle = false;             // one of its divisions is in contact
  bool Retreating = false;           // cut off both ways, or half its corps shattered
  bool CutOffPt = false;             // no road back to its entry hex
  bool CutOffOps = false;            // no road back to its communication centre
  Word hasCavalry = 0;               // its cavalry divisions outside any corps
  Word isLocation = 0;               // town nearest its headquarters
  Word ConcentrateAt = 0;            // town the army gathers at, 0 none
  Word RetreatTo = 0;                // town the army falls back on, 0 none
  // Compares every member, including the sum, Pic and the opponent's working fields. Two armies
  // that agree in all their marked fields can therefore still be unequal.
  friend bool operator==(const TArmy&, const TArmy&) = default;
};

template <RecordOf<TArmy> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Name", r.Name, 0);
  v("InComm", r.InComm, 18, kSum);
  v("Human", r.Human, 19, kSum);
  v("Active", r.Active, 20, kSum);
  v("NoLOC", r.NoLOC, 21, kSum);
  // The range stops at 254, leaving out 255, the largest Byte; corps and divisions have the same
  // limit. TurnNbr is a Word and can go higher, so it must not be narrowed to a Byte for
  // comparison with this.
  v("EntryTurn", r.EntryTurn, 22, Range{0, 254}, kSum);
  v("Inspire", r.Inspire, 23, kRating, kSum);
  v("Combat", r.Combat, 24, kRating, kSum);
  v("Admin", r.Admin, 25, kRating, kSum);
  v("LX", r.LX, 26, kColumn, kSum);
  v("LY", r.LY, 28, kRow, kSum);
  v("OX", r.OX, 30, kColumn, kSum);
  v("OY", r.OY, 32, kRow, kSum);
  v("EnterPtX", r.EnterPtX, 34, kColumn, kSum);
  v("EnterPtY", r.EnterPtY, 36, kRow, kSum);
  v("Leader", r.Leader, 38, kLeaderRef, kSum);
  v("Side", r.Side, 39, kSideRange, kSum);
  // A Byte with a range here, while TLeaders, TCorps and TBrigade store Ntn as a Word without one.
  // A value copied from those records into an army has to fit 0 to 7.
  v("Ntn", r.Ntn, 40, Range{0, 7}, kSum);
  v("CommSource", r.CommSource, 41, kTownRef, kSum);
  v("HospitalLocn", r.HospitalLocn, 42, kTownRef, kSum);
  v("ReplaceLvl", r.ReplaceLvl, 43, kSum);
  v("Troops", r.Troops, 45, kSum);
  v("Guns", r.Guns, 47, kSum);
  v("NbrBrgd", r.NbrBrgd, 49, kSum);
  v("NbrCrp", r.NbrCrp, 51, kSum);
  // An Integer among Words: it fills bytes 53 to 56 and puts AttachHQ at 57. It is marked, unlike
  // the working fields that follow the sum.
  v("AiStance", r.AiStance, 53, kSumSigned);
  v("AttachHQ", r.AttachHQ, 57, kCorpsRef, kSum);
  v("UnreadReports", r.UnreadReports, 59, kSum);
  v("Pic", r.Pic, 61);
  v("CheckSum", r.CheckSum, 63);
  v("isFriendlyHQ", r.isFriendlyHQ, 67);
  v("isEnemyHQ", r.isEnemyHQ, 68);
  v("isAvailable", r.isAvailable, 69);
  v("isSupplyRouteExists", r.isSupplyRouteExists, 70);
  v("inBattle", r.inBattle, 71);
  v("Retreating", r.Retreating, 72);
  v("CutOffPt", r.CutOffPt, 73);
  v("CutOffOps", r.CutOffOps, 74);
  v("hasCavalry", r.hasCavalry, 75);
  v("isLocation", r.isLocation, 77);
  v("ConcentrateAt", r.ConcentrateAt, 79);
  v("RetreatTo", r.RetreatTo, 81);
}

struct TCorps {
  static constexpr std::size_t kBytes = 157;
  static constexpr const char* kName = "TCorps";
  ShortString<4> ID;                 // short designation shown on the counter
  bool Active = false;               // in play (cleared when the corps is removed)
  bool Actv = false;                 // an order was accepted; corps command reads and clears it
  bool AIControl = false;            // the corps acts on its own, by the computer's rules
  bool RestDay = false;              // the corps rests today
  bool OrderRest = false;            // ordered to rest: rests the next day
  bool TempRest = false;             // Temp...: the order being prepared on the panel
  bool TempMarchGuns = false;        // to the guns, in the order being prepared
  bool OrderToGuns = false;          // ordered to march to the sound of the guns
  bool ReportedOrderToGuns = false;  // Reported...: as the army last heard (full fog)
  Word LX = 0;                       // headquarters hex: column
  Word LY = 0;                       // and row
  Byte Leader = 0;                   // its leader, 0 none
  Byte Side = 0;                     // 0 none, kFrance, kPrussia
  Byte Army = 0;                     // its army, 0 none
  Byte Inspire = 0;                  // copies of the leader's ratings, 0..10 each
  Byte Combat = 0;
  Byte Admin = 0;
  Word Urgency = 0;        // march urgency in force: how hard it pushes on
  Byte CrpStance = 0;      // stance in force: kCorpsShattered..kCorpsScreen
  Table<Word, 3> OX;       // its objectives, marched to in turn: columns
  Table<Word, 3> OY;       // and rows
  Word TempOX = 0;         // objective being prepared: column
  Word TempOY = 0;         // and row
  Word TempUrgency = 0;    // urgency being prepared
  Word TempStance = 0;     // stance being prepared, a kCorps... code
  Word CurDepot = 0;       // town it draws supplies from, 0 none
  Byte EntryTurn = 0;      // days until it arrives, 0 on the map
  Word Ntn = 0;            // nation: 4 Prussian, 5 Russian; other values are data
  Word CrySupplies = 0;    // supplies its train carries
  Word BreakPt = 0;        // command stress at which it shatters
  Word CommandStress = 0;  // stress built up by battles and retreats
  Word AvgFatigue = 0;     // mean fatigue of its divisions
  Word Infantry = 0;       // strength by arm, from its divisions
  Word Cavalry = 0;
  Word Guns = 0;
  Word Stragglers = 0;  // totals over its divisions
  Word Wounded = 0;
  Word StartOfDayInfantry = 0;  // strength by arm at the start of the day
  Word StartOfDayCavalry = 0;
  Word StartOfDayGuns = 0;
  Byte AvgMorale = 0;    // mean morale, 0 "Shattered"..4 "Confident"
  Word NbrBrgd = 0;      // number of its divisions
  Word RetreatTown = 0;  // town it falls back on when beaten, 0 none
  Word TempRetreat = 0;  // retreat town being prepared
  Word ReportedX = 0;    // Reported...: the values the army last heard (full fog)
  Word ReportedY = 0;
  Word ReportedMorale = 0;
  Word ReportedCrpStance = 0;  // a kCorps... stance
  Word ReportedSpls = 0;
  Word ReportedDepot = 0;  // a town
  Word ReportedCommandStress = 0;
  Word ReportedInfantry = 0;
  Word ReportedCavalry = 0;
  Word ReportedGuns = 0;
  Word ReportedFatigue = 0;
  TDate ReceivedOrders;   // when it last took in orders
  Table<Byte, 20> Route;  // planned route: directions 1..6, 0 ends it
  Word Pic = 0;           // symbol picture
  Integer CheckSum = 0;   // network checksum
  // The computer opponent's working fields.
  bool isFriendlyHQ = false;         // of the planning side
  bool isEnemyHQ = false;            // not of the planning side
  bool isAvailable = false;          // still free to be given a goal
  bool isSupplyRouteExists = false;  // cleared by the daily assessment, never set
  bool inBattle = false;             // one of its divisions is in contact
  bool WithArmy = false;             // nearest the same town as its army headquarters
  bool CutOff = false;               // no road back to its communication centre
  Word hasCavalry = 0;               // number of its cavalry divisions
  Word isLocation = 0;               // town nearest its headquarters
  Word Objective = 0;                // town the army assigned it, 0 none
  Word CurGoal = 0;                  // the goal the army gave it, a kGoal... code (ai/)
  Word Supporting = 0;               // the corps it is helping, 0 none
  Word ObjValu = 0;                  // worth of its objective; kept, never read
  Word NeedsReinfs = 0;              // the strength below which it asks to be reinforced
  friend bool operator==(const TCorps&, const TCorps&) = default;
};

template <RecordOf<TCorps> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("ID", r.ID, 0);
  v("Active", r.Active, 5);
  v("Actv", r.Actv, 6, kSum);
  v("AIControl", r.AIControl, 7, kSum);
  v("RestDay", r.RestDay, 8, kSum);
  v("OrderRest", r.OrderRest, 9, kSum);
  v("TempRest", r.TempRest, 10);
  v("TempMarchGuns", r.TempMarchGuns, 11);
  v("OrderToGuns", r.OrderToGuns, 12, kSum);
  v("ReportedOrderToGuns", r.ReportedOrderToGuns, 13, kSum);
  v("LX", r.LX, 14, kColumn, kSum);
  v("LY", r.LY, 16, kRow, kSum);
  v("Leader", r.Leader, 18, kLeaderRef, kSum);
  v("Side", r.Side, 19, kSideRange, kSum);
  v("Army", r.Army, 20, kArmyRef, kSum);
  v("Inspire", r.Inspire, 21, kRating, kSum);
  v("Combat", r.Combat, 22, kRating, kSum);
  v("Admin", r.Admin, 23, kRating, kSum);
  v("Urgency", r.Urgency, 24, kSum);
  v("CrpStance", r.CrpStance, 26, kStanceCode, kSum);
  v("OX", r.OX, 27, kColumn, kSum);
  v("OY", r.OY, 33, kRow, kSum);
  v("TempOX", r.TempOX, 39, kColumn);
  v("TempOY", r.TempOY, 41, kRow);
  v("TempUrgency", r.TempUrgency, 43);
  v("TempStance", r.TempStance, 45, kStanceCode);
  v("CurDepot", r.CurDepot, 47, kTownRef, kSum);
  v("EntryTurn", r.EntryTurn, 49, Range{0, 254}, kSum);
  v("Ntn", r.Ntn, 50, kSum);
  v("CrySupplies", r.CrySupplies, 52, kSum);
  v("BreakPt", r.BreakPt, 54, kSum);
  v("CommandStress", r.CommandStress, 56, kSum);
  v("AvgFatigue", r.AvgFatigue, 58, kSum);
  v("Infantry", r.Infantry, 60, kSum);
  v("Cavalry", r.Cavalry, 62, kSum);
  v("Guns", r.Guns, 64, kSum);
  v("Stragglers", r.Stragglers, 66, kSum);
  v("Wounded", r.Wounded, 68, kSum);
  v("StartOfDayInfantry", r.StartOfDayInfantry, 70, kSum);
  v("StartOfDayCavalry", r.StartOfDayCavalry, 72, kSum);
  v("StartOfDayGuns", r.StartOfDayGuns, 74, kSum);
  v("AvgMorale", r.AvgMorale, 76, kMoraleLevel, kSum);
  v("NbrBrgd", r.NbrBrgd, 77, kSum);
  v("RetreatTown", r.RetreatTown, 79, kTownRef, kSum);
  v("TempRetreat", r.TempRetreat, 81, kTownRef);
  v("ReportedX", r.ReportedX, 83, kColumn, kSum);
  v("ReportedY", r.ReportedY, 85, kRow, kSum);
  v("ReportedMorale", r.ReportedMorale, 87, kSum);
  v("ReportedCrpStance", r.ReportedCrpStance, 89, kStanceCode, kSum);
  v("ReportedSpls", r.ReportedSpls, 91, kSum);
  v("ReportedDepot", r.ReportedDepot, 93, kSum);
  v("ReportedCommandStress", r.ReportedCommandStress, 95, kSum);
  v("ReportedInfantry", r.ReportedInfantry, 97, kSum);
  v("ReportedCavalry", r.ReportedCavalry, 99, kSum);
  v("ReportedGuns", r.ReportedGuns, 101, kSum);
  v("ReportedFatigue", r.ReportedFatigue, 103, kSum);
  v("ReceivedOrders", r.ReceivedOrders, 105, kSum);
  v("Route", r.Route, 110, kDirection, kSum);
  v("Pic", r.Pic, 130);
  v("CheckSum", r.CheckSum, 132);
  v("isFriendlyHQ", r.isFriendlyHQ, 136);
  v("isEnemyHQ", r.isEnemyHQ, 137);
  v("isAvailable", r.isAvailable, 138);
  v("isSupplyRouteExists", r.isSupplyRouteExists, 139);
  v("inBattle", r.inBattle, 140);
  v("WithArmy", r.WithArmy, 141);
  v("CutOff", r.CutOff, 142);
  v("hasCavalry", r.hasCavalry, 143);
  v("isLocation", r.isLocation, 145);
  v("Objective", r.Objective, 147);
  v("CurGoal", r.CurGoal, 149);
  v("Supporting", r.Supporting, 151);
  v("ObjValu", r.ObjValu, 153);
  v("NeedsReinfs", r.NeedsReinfs, 155);
}

struct TBrigade {
  static constexpr std::size_t kBytes = 149;
  static constexpr const char* kName = "TBrigade";
  ShortString<15> Name;     // the division's name; TBrigade, Brgd: a division
  ShortString<5> ID;        // short designation
  bool Active = false;      // in play; inactive entries are skipped everywhere
  bool InContact = false;   // an enemy division stands in the same hex
  bool Known = false;       // the enemy sees it now (sighting)
  bool WasKnown = false;    // the enemy saw it at the sighting before
  bool Detached = false;    // does not follow its corps' orders
  bool HearGuns = false;    // hears a battle and marches to it
  bool CrossRiver = false;  // crossed a river on its last step
  Word LX = 0;              // its hex: column
  Word LY = 0;              // and row
  Byte Side = 0;            // kFrance, kPrussia; an active one with 0 is switched off
  Word Ntn = 0;             // nation: 4 Prussian, 5 Russian; other values are data
  Byte Army = 0;            // its army, 0 none
  Byte Crp = 0;             // its corps now, 0 none
  Byte OrigCrp = 0;         // its corps at the start
  Table<Word, 3> Action;    // what it did in each movement action of the period
  Word StartTotal = 0;      // strength at the start of the scenario
  Word Strngth = 0;         // strength points in the ranks
  Byte TrType = 0;          // arm: kInfantryArm, kCavalryArm, kArtilleryArm
  Word DaysWOSpls = 0;      // days without supplies
  Byte Urgency = 0;         // march urgency in force, 0..25
  Byte OverallMorale = 0;   // morale, 0 "Shattered"..4 "Confident"
  Byte MovePulses = 0;      // pulses it must still wait before it acts again
  Word OX = 0;              // objective hex in force: column
  Word OY = 0;              // and row
  Byte EntryTurn = 0;       // days until it arrives, 0 on the map
  Word Fatigue = 0;         // 0..100: below 5 fresh, below 10 tired
  Byte Quality = 0;         // 0 "Raw"..4 "Crack"
  Byte Readiness = 0;       // battle readiness 0..3, built up in contact
  Byte CurStance = 0;       // stance in force: kDvnRout..kDvnScreen
  Word Losses = 0;          // losses still to be taken from the ranks
  Integer RetreatU = 0;     // retreat count: how far it has been driven back
  Word Wounded = 0;         // men wounded, who may come back from hospital
  Word Stragglers = 0;      // men fallen out on the march, who may come back
  Word TempStance = 0;      // Temp...: the order being prepared on the panel
  Word TempUrgency = 0;
  Word TempOX = 0;
  Word TempOY = 0;
  Word ReportedX = 0;  // Reported...: the values its commander last heard
  Word ReportedY = 0;
  Word ReportedMorale = 0;
  Word ReportedStance = 0;  // a kDvn... stance
  Word ReportedFatigue = 0;
  Word ReportedStrngth = 0;
  Word ReportedStragglers = 0;
  Word ReportedWounded = 0;
  Word ReportedDaysWOSPls = 0;
  Word EnemyReportedX = 0;         // where the enemy last reported it: column
  Word EnemyReportedY = 0;         // and row
  Word EnemyReportedStrength = 0;  // its strength by that report, 0 never reported
  Word MarchedX = 0;               // where this period's march began: column
  Word MarchedY = 0;               // and row
  Table<Byte, 10> RouteMarched;    // directions marched this period, 0 ends it
  Table<Byte, 20> Route;           // planned route: directions 1..6, 0 ends it
  Word OrderDelay = 0;             // carried and checksummed, never read
  Word Pic = 0;                    // symbol picture
  Integer CheckSum = 0;
  friend bool operator==(const TBrigade&, const TBrigade&) = default;
};

template <RecordOf<TBrigade> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Name", r.Name, 0);
  v("ID", r.ID, 16);
  v("Active", r.Active, 22, kSum);
  v("InContact", r.InContact, 23, kSum);
  v("Known", r.Known, 24, kSum);
  v("WasKnown", r.WasKnown, 25, kSum);
  v("Detached", r.Detached, 26, kSum);
  v("HearGuns", r.HearGuns, 27, kSum);
  v("CrossRiver", r.CrossRiver, 28, kSum);
  v("LX", r.LX, 29, kColumn, kSum);
  v("LY", r.LY, 31, kRow, kSum);
  v("Side", r.Side, 33, kSideRange, kSum);
  v("Ntn", r.Ntn, 34, kSum);
  v("Army", r.Army, 36, kArmyRef, kSum);
  v("Crp", r.Crp, 37, kCorpsRef, kSum);
  v("OrigCrp", r.OrigCrp, 38, kCorpsRef, kSum);
  v("Action", r.Action, 39, kSum);
  v("StartTotal", r.StartTotal, 45, kSum);
  v("Strngth", r.Strngth, 47, kSum);
  v("TrType", r.TrType, 49, Range{0, 4}, kSum);
  v("DaysWOSpls", r.DaysWOSpls, 50, kSum);
  v("Urgency", r.Urgency, 52, kSum);
  v("OverallMorale", r.OverallMorale, 53, kMoraleLevel, kSum);
  v("MovePulses", r.MovePulses, 54, kSum);
  v("OX", r.OX, 55, kColumn, kSum);
  v("OY", r.OY, 57, kRow, kSum);
  v("EntryTurn", r.EntryTurn, 59, Range{0, 254}, kSum);
  v("Fatigue", r.Fatigue, 60, kSum);
  v("Quality", r.Quality, 62, Range{0, 4}, kSum);
  v("Readiness", r.Readiness, 63, Range{0, 3}, kSum);
  v("CurStance", r.CurStance, 64, kStanceCode);
  v("Losses", r.Losses, 65);
  v("RetreatU", r.RetreatU, 67);
  v("Wounded", r.Wounded, 71);
  v("Stragglers", r.Stragglers, 73);
  v("TempStance", r.TempStance, 75, kStanceCode);
  v("TempUrgency", r.TempUrgency, 77);
  v("TempOX", r.TempOX, 79, kColumn);
  v("TempOY", r.TempOY, 81, kRow);
  v("ReportedX", r.ReportedX, 83, kColumn, kSum);
  v("ReportedY", r.ReportedY, 85, kRow, kSum);
  v("ReportedMorale", r.ReportedMorale, 87, kSum);
  v("ReportedStance", r.ReportedStance, 89, kStanceCode, kSum);
  v("ReportedFatigue", r.ReportedFatigue, 91, kSum);
  v("ReportedStrngth", r.ReportedStrngth, 93, kSum);
  v("ReportedStragglers", r.ReportedStragglers, 95, kSum);
  v("ReportedWounded", r.ReportedWounded, 97, kSum);
  v("ReportedDaysWOSPls", r.ReportedDaysWOSPls, 99, kSum);
  v("EnemyReportedX", r.EnemyReportedX, 101, kColumn, kSum);
  v("EnemyReportedY", r.EnemyReportedY, 103, kRow, kSum);
  v("EnemyReportedStrength", r.EnemyReportedStrength, 105, kSum);
  v("MarchedX", r.MarchedX, 107, kColumn, kSum);
  v("MarchedY", r.MarchedY, 109, kRow, kSum);
  v("RouteMarched", r.RouteMarched, 111, kDirection, kSum);
  v("Route", r.Route, 121, kDirection, kSum);
  v("OrderDelay", r.OrderDelay, 141, kSum);
  v("Pic", r.Pic, 143);
  v("CheckSum", r.CheckSum, 145);
}

struct TSupplyWagon {
  static constexpr std::size_t kBytes = 46;
  static constexpr const char* kName = "TSupplyWagon";
  bool Active = false;    // on the road
  Word ArmyBelong = 0;    // its army, 0 none
  Word LX = 0;            // its hex: column
  Word LY = 0;            // and row
  Byte Side = 0;          // 0 for a free slot, else kFrance or kPrussia
  Word OX = 0;            // destination hex: column
  Word OY = 0;            // and row
  Word Mode = 0;          // kConvoy or kFastConvoy, 0 for a free slot
  Word Pulses = 0;        // movement points
  Word Supplies = 0;      // its load
  Word AttType = 0;       // bound for: kToCommSource, kToTown or kToCorps
  Word Attach = 0;        // the town or corps it is bound for
  Table<Byte, 20> Route;  // route: directions 1..6, 0 ends it
  Integer CheckSum = 0;
  friend bool operator==(const TSupplyWagon&, const TSupplyWagon&) = default;
};

template <RecordOf<TSupplyWagon> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
  // A Word here, where TCorps and TBrigade store their army in a Byte. The same kArmyRef range
  // serves both widths.
  v("ArmyBelong", r.ArmyBelong, 1, kArmyRef, kSum);
  v("LX", r.LX, 3, kColumn, kSum);
  v("LY", r.LY, 5, kRow, kSum);
  v("Side", r.Side, 7, kSideRange, kSum);
  v("OX", r.OX, 8, kColumn, kSum);
  v("OY", r.OY, 10, kRow, kSum);
  v("Mode", r.Mode, 12, kSum);
  v("Pulses", r.Pulses, 14, kSum);
  v("Supplies", r.Supplies, 16, kSum);
  v("AttType", r.AttType, 18, kSum);
  // Has no reference range, unlike ArmyBelong, so the list does not tell which table the number
  // belongs to. Code that uses it as an index has to choose the table and test the bound itself.
  v("Attach", r.Attach, 20, kSum);
  v("Route", r.Route, 22, kDirection, kSum);
  v("CheckSum", r.CheckSum, 42);
}

struct TMessenger {
  static constexpr std::size_t kBytes = 60;
  static constexpr const char* kName = "TMessenger";
  bool Active = false;       // on the road
  bool Addition = false;     // the objective is added after those already given
  bool OrderRest = false;    // orders a rest day
  bool MarchToGuns = false;  // orders the corps to march to the guns
  Byte Side = 0;             // 0 for a free slot, else kFrance or kPrussia
  Word LX = 0;               // where it is now: column
  Word LY = 0;               // and row
  Word OX = 0;               // where it rides: the addressee as last known
  Word OY = 0;               // and row
  Byte FromArmy = 0;         // sending army, 0 not from an army
  Byte FromCorps = 0;        // sending corps, 0 none
  Byte ToDvn = 0;            // addressed division, 0 none
  Byte ToCorps = 0;          // addressed corps, 0 none
  Byte ToCity = 0;           // town a town order is about, 0 none
  Word Other = 0;            // town order: kOrderCommCentre, kOrderHospital, kOrderBurnDepot
  Byte Urgency = 0;          // march urgency ordered
  Word RetreatTown = 0;      // retreat town ordered, 0 none
  Word NewStance = 0;        // stance ordered, a kCorps... or kDvn... code; 0 none
  Word TurnsInOp = 0;        // pulses on the road; an order too long riding is lost
  Table<Word, 12> Dvns;      // divisions named: those that follow a corps order
  Table<Byte, 5> Route;      // its next steps: directions 1..6, 0 ends them
  Integer CheckSum = 0;
  friend bool operator==(const TMessenger&, const TMessenger&) = default;
};

template <RecordOf<TMessenger> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
  v("Addition", r.Addition, 1, kSum);
  v("OrderRest", r.OrderRest, 2, kSum);
  v("MarchToGuns", r.MarchToGuns, 3, kSum);
  v("Side", r.Side, 4, kSideRange, kSum);
  v("LX", r.LX, 5, kColumn, kSum);
  v("LY", r.LY, 7, kRow, kSum);
  v("OX", r.OX, 9, kColumn, kSum);
  v("OY", r.OY, 11, kRow, kSum);
  v("FromArmy", r.FromArmy, 13, kArmyRef, kSum);
  v("FromCorps", r.FromCorps, 14, kCorpsRef, kSum);
  v("ToDvn", r.ToDvn, 15, kDivisionRef, kSum);
  v("ToCorps", r.ToCorps, 16, kCorpsRef, kSum);
  v("ToCity", r.ToCity, 17, kTownRef, kSum);
  v("Other", r.Other, 18, kSum);
  v("Urgency", r.Urgency, 20, kSum);
  v("RetreatTown", r.RetreatTown, 21, kTownRef, kSum);
  v("NewStance", r.NewStance, 23, kStanceCode, kSum);
  v("TurnsInOp", r.TurnsInOp, 25);
  v("Dvns", r.Dvns, 27, kDivisionRef, kSum);
  v("Route", r.Route, 51, kDirection, kSum);
  v("CheckSum", r.CheckSum, 56);
}

// The four report records share their delivery header: where the report rides, from
// which corps, to which army.
template <class S, class V>
constexpr void ReportHeaderFields(S& r, V&& v, std::size_t headerBase) {
  // The header is 13 bytes long: a Word, a Byte and five Words. With base 8 the last field starts
  // at 19 and the report's own fields resume at 21; with base 13 they resume at 26. Adding a field
  // here would shift the offsets in all four report lists.
  v("ToArmy", r.ToArmy, headerBase, kArmyRef, kSum);
  v("Side", r.Side, headerBase + 2, kSideRange, kSum);
  v("LX", r.LX, headerBase + 3, kColumn, kSum);
  v("LY", r.LY, headerBase + 5, kRow, kSum);
  v("OX", r.OX, headerBase + 7, kColumn, kSum);
  v("OY", r.OY, headerBase + 9, kRow, kSum);
  v("FromCrp", r.FromCrp, headerBase + 11, kCorpsRef, kSum);
}

struct TGeneralReports {
  static constexpr std::size_t kBytes = 297;
  static constexpr const char* kName = "TGeneralReports";
  bool Active = false;     // in use; once set it is never cleared
  bool Unread = false;     // delivered and not yet read
  bool Delivered = false;  // has reached the army headquarters
  TDate Written;           // when it was written
  Word ToArmy = 0;         // addressed army
  Byte Side = 0;
  Word LX = 0;         // where it rides now: column
  Word LY = 0;         // and row
  Word OX = 0;         // the army headquarters it rides to: column
  Word OY = 0;         // and row
  Word FromCrp = 0;    // writing corps; 0 marks a free slot
  Word CurInfStr = 0;  // the corps' strength by arm when it was written
  Word CurCavStr = 0;
  Word CurArtyStr = 0;
  Word CurMorale = 0;                // its morale
  Word CurStance = 0;                // its stance, a kCorps... code
  Word CurCommandStress = 0;         // its command stress
  Word CurLocX = 0;                  // its hex: column
  Word CurLocY = 0;                  // and row
  Word SuppliedFrom = 0;             // its depot town
  Word SupplySitn = 0;               // what its train carried
  TDate LastRecvdOrders;             // when it last took in orders
  bool WeHaveNoOrders = false;       // it stands on its first objective
  bool OrderToGuns = false;          // it was marching to the guns
  Table<Word, 12> Division;          // its divisions, at most 12, 0 after the last
  Table<Word, 12> CurDvnX;           // each one's hex: column
  Table<Word, 12> CurDvnY;           // and row
  Table<Word, 12> CurDvnMorale;      // each one's morale
  Table<Word, 12> CurDvnFatigue;     // fatigue
  Table<Word, 12> CurDvnStance;      // stance, a kDvn... code
  Table<Word, 12> CurDvnStrngth;     // strength
  Table<Word, 12> CurDvnStragglers;  // stragglers
  Table<Word, 12> CurDvnWounded;     // wounded
  Table<Word, 12> CurDvnDaysWOSPls;  // days without supplies
  Table<Byte, 5> Route;              // its next steps: directions 1..6, 0 ends them
  Integer CheckSum = 0;
  friend bool operator==(const TGeneralReports&, const TGeneralReports&) = default;
};

template <RecordOf<TGeneralReports> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
  v("Unread", r.Unread, 1, kSum);
  v("Delivered", r.Delivered, 2, kSum);
  v("Written", r.Written, 3, kSum);
  ReportHeaderFields(r, v, 8);
  v("CurInfStr", r.CurInfStr, 21, kSum);
  v("CurCavStr", r.CurCavStr, 23, kSum);
  v("CurArtyStr", r.CurArtyStr, 25, kSum);
  v("CurMorale", r.CurMorale, 27, kSum);
  v("CurStance", r.CurStance, 29, kStanceCode, kSum);
  v("CurCommandStress", r.CurCommandStress, 31, kSum);
  v("CurLocX", r.CurLocX, 33, kColumn, kSum);
  v("CurLocY", r.CurLocY, 35, kRow, kSum);
  v("SuppliedFrom", r.SuppliedFrom, 37, kTownRef, kSum);
  v("SupplySitn", r.SupplySitn, 39, kSum);
  v("LastRecvdOrders", r.LastRecvdOrders, 41, kSum);
  v("WeHaveNoOrders", r.WeHaveNoOrders, 46, kSum);
  v("OrderToGuns", r.OrderToGuns, 47, kSum);
  v("Division", r.Division, 48, kDivisionRef, kSum);
  v("CurDvnX", r.CurDvnX, 72, kColumn, kSum);
  v("CurDvnY", r.CurDvnY, 96, kRow, kSum);
  v("CurDvnMorale", r.CurDvnMorale, 120, kSum);
  v("CurDvnFatigue", r.CurDvnFatigue, 144, kSum);
  v("CurDvnStance", r.CurDvnStance, 168, kStanceCode, kSum);
  v("CurDvnStrngth", r.CurDvnStrngth, 192, kSum);
  v("CurDvnStragglers", r.CurDvnStragglers, 216, kSum);
  v("CurDvnWounded", r.CurDvnWounded, 240, kSum);
  v("CurDvnDaysWOSPls", r.CurDvnDaysWOSPls, 264, kSum);
  v("Route", r.Route, 288, kDirection, kSum);
  v("CheckSum", r.CheckSum, 293);
}

struct TBattleReports {
  static constexpr std::size_t kBytes = 63;
  static constexpr const char* kName = "TBattleReports";
  bool Active = false;             // in use; once set it is never cleared
  bool Unread = false;             // delivered and not yet read
  bool Delivered = false;          // has reached the army headquarters
  bool WeFellBack = false;         // the writer's side fell back
  bool TheyFellBack = false;       // the enemy fell back
  bool CavalryBattle = false;      // a cavalry battle
  bool Skirmish = false;           // a skirmish
  bool WithOtherFriendly = false;  // other corps of ours fought beside the writer
  TDate Written;                   // when it was written
  Word ToArmy = 0;                 // addressed army
  Byte Side = 0;
  Word LX = 0;             // where it rides now: column
  Word LY = 0;             // and row
  Word OX = 0;             // the army headquarters it rides to: column
  Word OY = 0;             // and row
  Word FromCrp = 0;        // writing corps; 0 marks a free slot
  Word LocX = 0;           // the battle's hex: column
  Word LocY = 0;           // and row
  Word InfStartOfDay = 0;  // our strength by arm at the start of the day
  Word CavStartOfDay = 0;
  Word ArtyStartOfDay = 0;
  Word InfLosses = 0;  // our losses by arm
  Word CavLosses = 0;
  Word ArtyLosses = 0;
  Word EnemyInf = 0;  // enemy strength by arm
  Word EnemyCav = 0;
  Word EnemyArty = 0;
  Word EnemyInfLost = 0;  // enemy losses by arm
  Word EnemyCavLost = 0;
  Word EnemyArtyLost = 0;
  Table<Byte, 5> Route;  // its next steps: directions 1..6, 0 ends them
  Integer CheckSum = 0;
  friend bool operator==(const TBattleReports&, const TBattleReports&) = default;
};

template <RecordOf<TBattleReports> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
  v("Unread", r.Unread, 1, kSum);
  v("Delivered", r.Delivered, 2, kSum);
  v("WeFellBack", r.WeFellBack, 3, kSum);
  v("TheyFellBack", r.TheyFellBack, 4, kSum);
  // This flag and Skirmish are unmarked, while the flags on both sides of them are marked. Folding
  // the flags into one shared helper would lose that difference.
  v("CavalryBattle", r.CavalryBattle, 5);
  v("Skirmish", r.Skirmish, 6);
  v("WithOtherFriendly", r.WithOtherFriendly, 7, kSum);
  v("Written", r.Written, 8, kSum);
  // Eight flags and a five-byte date come first, which makes the base 13 here and 8 in the other
  // three reports. The header then ends at 25, just before LocX.
  ReportHeaderFields(r, v, 13);
  v("LocX", r.LocX, 26, kColumn, kSum);
  v("LocY", r.LocY, 28, kRow, kSum);
  // Twelve Words run from 30 to 53 in four groups of three: start of day, losses, enemy and enemy
  // lost. Each group keeps the order infantry, cavalry, artillery.
  v("InfStartOfDay", r.InfStartOfDay, 30, kSum);
  v("CavStartOfDay", r.CavStartOfDay, 32, kSum);
  v("ArtyStartOfDay", r.ArtyStartOfDay, 34, kSum);
  v("InfLosses", r.InfLosses, 36, kSum);
  v("CavLosses", r.CavLosses, 38, kSum);
  v("ArtyLosses", r.ArtyLosses, 40, kSum);
  v("EnemyInf", r.EnemyInf, 42, kSum);
  v("EnemyCav", r.EnemyCav, 44, kSum);
  v("EnemyArty", r.EnemyArty, 46, kSum);
  v("EnemyInfLost", r.EnemyInfLost, 48, kSum);
  v("EnemyCavLost", r.EnemyCavLost, 50, kSum);
  v("EnemyArtyLost", r.EnemyArtyLost, 52, kSum);
  // Bounded but not marked with kSum, as in the enemy and capture reports. The general report does
  // mark its Route, so this entry cannot simply be copied between the lists.
  v("Route", r.Route, 54, kDirection);
  v("CheckSum", r.CheckSum, 59);
}

struct TEnemyReports {
  static constexpr std::size_t kBytes = 42;
  static constexpr const char* kName = "TEnemyReports";
  bool Active = false;     // in use; once set it is never cleared
  bool Unread = false;     // delivered and not yet read
  bool Delivered = false;  // has reached the army headquarters
  TDate Written;           // when it was written
  Word ToArmy = 0;         // addressed army
  Byte Side = 0;
  Word LX = 0;           // where it rides now: column
  Word LY = 0;           // and row
  Word OX = 0;           // the army headquarters it rides to: column
  Word OY = 0;           // and row
  Word FromCrp = 0;      // reporting corps; 0 with Sympathizer 0 marks a free slot
  Word Sympathizer = 0;  // the fortress town that saw it, 0 a corps did
  Word EnemyID = 0;      // the enemy division seen
  Word LocX = 0;         // where it was seen: column
  Word LocY = 0;         // and row
  Word Strngth = 0;      // its strength as estimated
  Word CrpID = 0;        // its corps
  Table<Byte, 5> Route;  // its next steps: directions 1..6, 0 ends them
  Integer CheckSum = 0;
  friend bool operator==(const TEnemyReports&, const TEnemyReports&) = default;
};

template <RecordOf<TEnemyReports> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
  v("Unread", r.Unread, 1, kSum);
  v("Delivered", r.Delivered, 2, kSum);
  v("Written", r.Written, 3, kSum);
  ReportHeaderFields(r, v, 8);
  v("Sympathizer", r.Sympathizer, 21, kSum);
  // Bounded as a division number, while CrpID further down is bounded as a corps number. They
  // index different tables: 50 can be a division but is no corps.
  v("EnemyID", r.EnemyID, 23, kDivisionRef, kSum);
  v("LocX", r.LocX, 25, kColumn, kSum);
  v("LocY", r.LocY, 27, kRow, kSum);
  v("Strngth", r.Strngth, 29, kSum);
  v("CrpID", r.CrpID, 31, kCorpsRef, kSum);
  v("Route", r.Route, 33, kDirection);
  v("CheckSum", r.CheckSum, 38);
}

struct TCaptureReports {
  static constexpr std::size_t kBytes = 36;
  static constexpr const char* kName = "TCaptureReports";
  bool Active = false;     // in use; once set it is never cleared
  bool Unread = false;     // delivered and not yet read
  bool Delivered = false;  // has reached the army headquarters
  TDate Written;           // when it was written
  Word ToArmy = 0;         // addressed army
  Byte Side = 0;
  Word LX = 0;           // where it rides now: column
  Word LY = 0;           // and row
  Word OX = 0;           // the army headquarters it rides to: column
  Word OY = 0;           // and row
  Word FromCrp = 0;      // capturing corps; 0 a town's stock report (or a free slot)
  Word Town = 0;         // the town
  Word Supplies = 0;     // stocks captured, or the town's stock
  Word Foraged = 0;      // supplies requisitioned
  Table<Byte, 5> Route;  // its next steps: directions 1..6, 0 ends them
  Integer CheckSum = 0;
  friend bool operator==(const TCaptureReports&, const TCaptureReports&) = default;
};

template <RecordOf<TCaptureReports> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
  v("Unread", r.Unread, 1, kSum);
  v("Delivered", r.Delivered, 2, kSum);
  v("Written", r.Written, 3, kSum);
  ReportHeaderFields(r, v, 8);
  // Follows directly on the header, which ends at byte 20. TownName turns a 0 here into an empty
  // string, so text built from the report needs no test of its own.
  v("Town", r.Town, 21, kTownRef, kSum);
  v("Supplies", r.Supplies, 23, kSum);
  v("Foraged", r.Foraged, 25, kSum);
  v("Route", r.Route, 27, kDirection);
  v("CheckSum", r.CheckSum, 32);
}

struct TVictory {
  static constexpr std::size_t kBytes = 68;
  static constexpr const char* kName = "TVictory";
  Integer Current = 0;                 // the victory-point balance; above 0 favours France
  Table<Integer, 2> MarginalToWin;     // balance each side needs for a marginal victory
  Table<Integer, 2> StrategicToWin;    // for a campaign victory
  Table<Integer, 2> DecisiveToWin;     // for a decisive victory
  Table<Table<Word, 2>, 2> Wins;       // [1][1] French, [1][2] Prussian battles won; row 2 unused
  Table<Word, 2> Divisions;            // divisions shattered, per side
  Word BerlinFalls = 0;                // DayNbr France first held Berlin, 0 not yet
  Word ElbeCrossed = 0;                // DayNbr France first held a town east of the Elbe
  Word TurnOfRussianIntervention = 0;  // turn the Russian corps arrive
  bool AllowRussianIntervention = false;  // Allow...: the option may be chosen here
  bool AllowPrussianLeadership = false;
  bool AllowPrussianCommandDelay = false;
  bool AllowPrussianMobilization = false;
  bool AllowFreeDeploy = false;
  bool AllowExtendedLength = false;
  Integer DailyValueOfBerlinNotFalling = 0;  // scenario data, not counted
  Integer DailyValueOfElbeNotCrossed = 0;    // scenario data, not counted
  Word ValueOfBattleVictory = 0;             // points per battle won
  Word ValueOfShattered = 0;                 // points per division shattered
  Integer CheckSum = 0;
  friend bool operator==(const TVictory&, const TVictory&) = default;
};

template <RecordOf<TVictory> S, class V>
constexpr void Fields(S& r, V&& v) {
  // The score and the three threshold tables are signed Integers and take kSumSigned, so values
  // below zero are possible. Each threshold table has two entries of four bytes, hence the steps
  // from 4 to 12 to 20.
  v("Current", r.Current, 0, kSumSigned);
  v("MarginalToWin", r.MarginalToWin, 4, kSumSigned);
  v("StrategicToWin", r.StrategicToWin, 12, kSumSigned);
  v("DecisiveToWin", r.DecisiveToWin, 20, kSumSigned);
  // A table of tables under one entry: four Words in 8 bytes. The inner index runs fastest, so
  // Wins[1][2] lies at 30 and Wins[2][1] at 32.
  v("Wins", r.Wins, 28, kSum);
  v("Divisions", r.Divisions, 36, kSum);
  v("BerlinFalls", r.BerlinFalls, 40, kSum);
  v("ElbeCrossed", r.ElbeCrossed, 42, kSum);
  v("TurnOfRussianIntervention", r.TurnOfRussianIntervention, 44, kSum);
  v("AllowRussianIntervention", r.AllowRussianIntervention, 46, kSum);
  v("AllowPrussianLeadership", r.AllowPrussianLeadership, 47, kSum);
  v("AllowPrussianCommandDelay", r.AllowPrussianCommandDelay, 48, kSum);
  v("AllowPrussianMobilization", r.AllowPrussianMobilization, 49, kSum);
  v("AllowFreeDeploy", r.AllowFreeDeploy, 50, kSum);
  v("AllowExtendedLength", r.AllowExtendedLength, 51, kSum);
  v("DailyValueOfBerlinNotFalling", r.DailyValueOfBerlinNotFalling, 52, kSumSigned);
  v("DailyValueOfElbeNotCrossed", r.DailyValueOfElbeNotCrossed, 56, kSumSigned);
  // This value and ValueOfShattered are the only fields of the record besides CheckSum without a
  // mark.
  v("ValueOfBattleVictory", r.ValueOfBattleVictory, 60);
  v("ValueOfShattered", r.ValueOfShattered, 62);
  v("CheckSum", r.CheckSum, 64);
}

struct TGame {
  static constexpr std::size_t kBytes = 158702;
  static constexpr const char* kName = "TGame";
  ShortString<79> ScenarioName;  // base name of the scenario's files, such as "Jena"
  bool GameOver = false;         // set by the victory check
  bool Editable = false;         // a scenario prepared for editing; cleared on save
  bool Network = false;          // a game of two machines
  bool TrueData = false;         // carried, never read
  Word StartX = 0;               // the play area: first column
  Word StartY = 0;               // first row
  Word EndX = 0;                 // last column
  Word EndY = 0;                 // last row
  Word Speed = 0;                // movement display speed 1..10
  Word TurnNbr = 0;              // days elapsed: +1 at each Night to Morning
  Word PlayerTurn = 0;           // network game: the side whose orders phase it is
  Word ScenarioNbr = 0;          // 1 introduction, 2 campaign, 3 alternative plan
  Word DayNbr = 0;               // the computer's planning days; the Berlin and Elbe day
  Word Diffic = 0;               // carried and sent to the other machine, never read
  Word Phase = 0;                // 1 once an orders phase has started
  Word AINmbr = 0;               // this game's slot in the computer's history file
  Integer checksum = 0;          // network checksum of the header
  TWeather Weather;
  TDate Start;                               // date and period the scenario begins
  TDate Current;                             // the date and period now
  TDate Conclude;                            // the day the campaign ends
  bool PrussianLeadershipImproved = false;   // the optional rules chosen: "Better Pru. Command"
  bool RussianIntervention = false;          // "Russian Intervention"
  bool PrussianCommandDelays = false;        // "Pru. Command Delays"
  bool PrussianMobilization = false;         // "Kessel Arrives"
  bool ExtendedLength = false;               // "Extended Campaign"
  bool FreeDeploy = false;                   // "Free Deployment"
  Table<TPlayer, kSides> Sides;              // per side: who commands it, its fog of war
  Table<TCities, kTowns> Cities;             // towns; 12 is Berlin
  Table<TLeaders, kLeaders> Ldrs;            // leaders
  Table<TArmy, kArmies> ArmyHQ;              // army headquarters; army s belongs to side s
  Table<TCorps, kCorps> CrpsHQ;              // corps headquarters
  Table<TBrigade, kDivisions> Brgd;          // divisions
  Table<TSupplyWagon, kWagons> Wgns;         // supply wagons
  Table<TMessenger, kMessengers> Messenger;  // messengers riding with orders
  Table<TGeneralReports, kGeneralReports> GenReports;   // corps situation reports
  Table<TBattleReports, kBattleReports> BtlReports;     // battle reports
  Table<TEnemyReports, kEnemyReports> EnemyReports;     // enemy sighting reports
  Table<TCaptureReports, kCaptureReports> CaptReports;  // town capture and stock reports
  TVictory VPS;                                         // victory bookkeeping
  friend bool operator==(const TGame&, const TGame&) = default;
};

template <RecordOf<TGame> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("ScenarioName", r.ScenarioName, 0);
  v("GameOver", r.GameOver, 80, kSum);
  v("Editable", r.Editable, 81, kSum);
  v("Network", r.Network, 82, kSum);
  v("TrueData", r.TrueData, 83);
  // The play area is the whole map in every scenario; the rules index the map with it.
  v("StartX", r.StartX, 84, kColumn, kSum);
  v("StartY", r.StartY, 86, kRow, kSum);
  v("EndX", r.EndX, 88, kColumn, kSum);
  v("EndY", r.EndY, 90, kRow, kSum);
  v("Speed", r.Speed, 92, kSum);
  v("TurnNbr", r.TurnNbr, 94, kSum);
  v("PlayerTurn", r.PlayerTurn, 96, kSideRange);
  v("ScenarioNbr", r.ScenarioNbr, 98, Range{0, 3}, kSum);
  v("DayNbr", r.DayNbr, 100);
  v("Diffic", r.Diffic, 102, kSum);
  v("Phase", r.Phase, 104, kSum);
  v("AINmbr", r.AINmbr, 106, kSum);
  // Spelled in lower case here and as CheckSum in the other records, so code that picks out the
  // sum by its field name has to know both spellings.
  v("checksum", r.checksum, 108);
  v("Weather", r.Weather, 112, kSum);
  // The three dates are passed without a mark although TDate's own list marks its fields, while
  // Weather above is passed with one. The outer mark and the inner ones are therefore separate
  // pieces of information for the visitor.
  v("Start", r.Start, 118);
  v("Current", r.Current, 123);
  v("Conclude", r.Conclude, 128);
  v("PrussianLeadershipImproved", r.PrussianLeadershipImproved, 133, kSum);
  v("RussianIntervention", r.RussianIntervention, 134, kSum);
  v("PrussianCommandDelays", r.PrussianCommandDelays, 135, kSum);
  v("PrussianMobilization", r.PrussianMobilization, 136, kSum);
  v("ExtendedLength", r.ExtendedLength, 137, kSum);
  v("FreeDeploy", r.FreeDeploy, 138, kSum);
  // From here on each offset is the one before plus entries times record size: 139 + 2 x 18 = 175,
  // then 175 + 88 x 91 = 8183. No bytes are set aside for an entry 0. These tables carry no mark,
  // and each of their entries has its own CheckSum.
  v("Sides", r.Sides, 139);
  v("Cities", r.Cities, 175);
  v("Ldrs", r.Ldrs, 8183);
  v("ArmyHQ", r.ArmyHQ, 8848);
  v("CrpsHQ", r.CrpsHQ, 9014);
  // Division d starts at 11840 + (d - 1) x 149. Division 96 thus starts at 25995 and ends just
  // before Wgns at 26144.
  v("Brgd", r.Brgd, 11840);
  v("Wgns", r.Wgns, 26144);
  v("Messenger", r.Messenger, 30744);
  v("GenReports", r.GenReports, 60744);
  v("BtlReports", r.BtlReports, 149844);
  v("EnemyReports", r.EnemyReports, 152994);
  v("CaptReports", r.CaptReports, 157194);
  // A single record, not a table, so its inner offsets are added directly: its CheckSum, at 64,
  // fills the last four bytes of the game, from 158698.
  v("VPS", r.VPS, 158634);
}

}  // namespace korvane
