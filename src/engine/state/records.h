// The game record and every table it holds, each with its field list.
//
// The field names, order and offsets are the storage format of the scenario and
// saved-game files and of the records that travel over the network, so they must not be
// reordered. In memory the fields are ordinary C++ values; the byte layout lives only in
// the offsets below (see state/field_list.h and files/byte_layout.h).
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
inline constexpr int kLeaders = 19;
inline constexpr int kArmies = 2;
inline constexpr int kCorps = 18;
inline constexpr int kDivisions = 96;
inline constexpr int kWagons = 100;
inline constexpr int kMessengers = 500;
inline constexpr int kGeneralReports = 300;
inline constexpr int kBattleReports = 50;
inline constexpr int kEnemyReports = 100;
inline constexpr int kCaptureReports = 40;
inline constexpr int kSides = 2;

inline constexpr Word kFrance = 1;
inline constexpr Word kPrussia = 2;

// Index 0 of a table means "none"; these say whether a stored number names an entry.
inline constexpr bool IsTown(Word t) {
  return t >= 1 && t <= kTowns;
}
inline constexpr bool IsArmy(Word a) {
  return a >= 1 && a <= kArmies;
}
inline constexpr bool IsCorps(Word k) {
  return k >= 1 && k <= kCorps;
}
inline constexpr bool IsDivision(Word d) {
  return d >= 1 && d <= kDivisions;
}

// A side's fog of war level (TPlayer.Fog): Minimal, it sees every enemy; Enemy, it sees
// the enemies its troops see; Full, it sees even its own forces only by report.
inline constexpr Word kMinimalFog = 1;
inline constexpr Word kEnemyFog = 2;
inline constexpr Word kFullFog = 3;

// ---------------------------------------------------------------------------------------

struct TDate {
  static constexpr std::size_t kBytes = 5;
  static constexpr const char* kName = "TDate";
  Word Year = 0;
  Byte Month = 0;
  Byte Day = 0;
  Byte Period = 0;
  friend bool operator==(const TDate&, const TDate&) = default;
};

template <RecordOf<TDate> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Year", r.Year, 0, kSum);
  v("Month", r.Month, 2, Range{0, 13}, kSum);
  v("Day", r.Day, 3, Range{0, 32}, kSum);
  v("Period", r.Period, 4, Range{0, 7}, kSum);
}

struct TWeather {
  static constexpr std::size_t kBytes = 6;
  static constexpr const char* kName = "TWeather";
  Table<bool, 2> PrevRain;
  Table<bool, 2> PrevSnow;
  Byte Conditions = 0;
  ShortInt Ground = 0;
  friend bool operator==(const TWeather&, const TWeather&) = default;
};

template <RecordOf<TWeather> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("PrevRain", r.PrevRain, 0, kSum);
  v("PrevSnow", r.PrevSnow, 2, kSum);
  v("Conditions", r.Conditions, 4, Range{0, 3}, kSum);
  v("Ground", r.Ground, 5, Range{-10, 10}, kSumSigned);
}

struct TPlayer {
  static constexpr std::size_t kBytes = 18;
  static constexpr const char* kName = "TPlayer";
  bool Control = false;
  bool Server = false;
  bool Messengers = false;
  bool DoneTurn = false;
  bool ShowMarched = false;
  bool IAmHost = false;
  bool free2 = false;
  bool free3 = false;
  Word Fog = 0;
  Word AvgMorale = 0;
  Word Casualties = 0;
  Integer CheckSum = 0;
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
  v("Fog", r.Fog, 8, Range{0, 3}, kSum);
  v("AvgMorale", r.AvgMorale, 10, kSum);
  v("Casualties", r.Casualties, 12, kSum);
  v("CheckSum", r.CheckSum, 14);
}

struct TCities {
  static constexpr std::size_t kBytes = 91;
  static constexpr const char* kName = "TCities";
  ShortString<17> Name;
  bool Active = false;
  bool EastOfElbe = false;
  Word LX = 0;
  Word LY = 0;
  Byte Side = 0;
  Byte Size = 0;
  Byte VP = 0;
  Word ReportedSide = 0;
  Word ReportedSply = 0;
  Word Spls = 0;
  Word SplyDice = 0;
  Word SplyRng = 0;
  Word Forage = 0;
  Word Hospital = 0;
  Word DaysUnderSeige = 0;
  Word Fort = 0;
  Integer CheckSum = 0;
  // The computer opponent's assessment of the town.
  Word KnownEnemyStrength = 0;
  Word ActualEnemyStrength = 0;
  Word AssumedEnemyStrength = 0;
  Word Certainty = 0;
  Word PredictedEnemyStrength = 0;
  Word EnemyGreater = 0;
  Word KnownFriendlyStrength = 0;
  Word ActualFriendlyStrength = 0;
  Word PredictedFriendlyStrength = 0;
  Word FriendlyGreater = 0;
  Word isClosestCorpsTo = 0;
  bool isFriendlyCity = false;
  bool isEnemyCity = false;
  bool NotSafe = false;
  bool CityUnknown = false;
  Word Threatened = 0;
  Word RecceTargetRating = 0;
  Word RetreatTargetRating = 0;
  Word HoldTargetRating = 0;
  Word ProtectTargetRating = 0;
  Word AttackTargetRating = 0;
  Word CutOffTargetRating = 0;
  Word NmbrSplsAssign = 0;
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
  v("ReportedSide", r.ReportedSide, 27, kSideRange, kSum);
  v("ReportedSply", r.ReportedSply, 29, kSum);
  v("Spls", r.Spls, 31, kSum);
  v("SplyDice", r.SplyDice, 33, kSum);
  v("SplyRng", r.SplyRng, 35, kSum);
  v("Forage", r.Forage, 37, kSum);
  v("Hospital", r.Hospital, 39, kSum);
  v("DaysUnderSeige", r.DaysUnderSeige, 41, kSum);
  v("Fort", r.Fort, 43, kSum);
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
  bool Active = false;
  Byte Side = 0;
  Word Ntn = 0;
  Word Rank = 0;
  Word Assigned = 0;
  Byte Inspire = 0;
  Byte Combat = 0;
  Byte Admin = 0;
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
  bool InComm = false;
  bool Human = false;
  bool Active = false;
  bool NoLOC = false;
  Byte EntryTurn = 0;
  Byte Inspire = 0;
  Byte Combat = 0;
  Byte Admin = 0;
  Word LX = 0;
  Word LY = 0;
  Word OX = 0;
  Word OY = 0;
  Word EnterPtX = 0;
  Word EnterPtY = 0;
  Byte Leader = 0;
  Byte Side = 0;
  Byte Ntn = 0;
  Byte CommSource = 0;
  Byte HospitalLocn = 0;
  Word ReplaceLvl = 0;
  Word Troops = 0;
  Word Guns = 0;
  Word NbrBrgd = 0;
  Word NbrCrp = 0;
  Integer AiStance = 0;
  Word AttachHQ = 0;
  Word UnreadReports = 0;
  Word Pic = 0;
  Integer CheckSum = 0;
  // The computer opponent's working fields.
  bool isFriendlyHQ = false;
  bool isEnemyHQ = false;
  bool isAvailable = false;
  bool isSupplyRouteExists = false;
  bool inBattle = false;
  bool Retreating = false;
  bool CutOffPt = false;
  bool CutOffOps = false;
  Word hasCavalry = 0;
  Word isLocation = 0;
  Word ConcentrateAt = 0;
  Word RetreatTo = 0;
  friend bool operator==(const TArmy&, const TArmy&) = default;
};

template <RecordOf<TArmy> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Name", r.Name, 0);
  v("InComm", r.InComm, 18, kSum);
  v("Human", r.Human, 19, kSum);
  v("Active", r.Active, 20, kSum);
  v("NoLOC", r.NoLOC, 21, kSum);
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
  v("Ntn", r.Ntn, 40, Range{0, 7}, kSum);
  v("CommSource", r.CommSource, 41, kTownRef, kSum);
  v("HospitalLocn", r.HospitalLocn, 42, kTownRef, kSum);
  v("ReplaceLvl", r.ReplaceLvl, 43, kSum);
  v("Troops", r.Troops, 45, kSum);
  v("Guns", r.Guns, 47, kSum);
  v("NbrBrgd", r.NbrBrgd, 49, kSum);
  v("NbrCrp", r.NbrCrp, 51, kSum);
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
  ShortString<4> ID;
  bool Active = false;
  bool Actv = false;
  bool AIControl = false;
  bool RestDay = false;
  bool OrderRest = false;
  bool TempRest = false;
  bool TempMarchGuns = false;
  bool OrderToGuns = false;
  bool ReportedOrderToGuns = false;
  Word LX = 0;
  Word LY = 0;
  Byte Leader = 0;
  Byte Side = 0;
  Byte Army = 0;
  Byte Inspire = 0;
  Byte Combat = 0;
  Byte Admin = 0;
  Word Urgency = 0;
  Byte CrpStance = 0;
  Table<Word, 3> OX;
  Table<Word, 3> OY;
  Word TempOX = 0;
  Word TempOY = 0;
  Word TempUrgency = 0;
  Word TempStance = 0;
  Word CurDepot = 0;
  Byte EntryTurn = 0;
  Word Ntn = 0;
  Word CrySupplies = 0;
  Word BreakPt = 0;
  Word CommandStress = 0;
  Word AvgFatigue = 0;
  Word Infantry = 0;
  Word Cavalry = 0;
  Word Guns = 0;
  Word Stragglers = 0;
  Word Wounded = 0;
  Word StartOfDayInfantry = 0;
  Word StartOfDayCavalry = 0;
  Word StartOfDayGuns = 0;
  Byte AvgMorale = 0;
  Word NbrBrgd = 0;
  Word RetreatTown = 0;
  Word TempRetreat = 0;
  Word ReportedX = 0;
  Word ReportedY = 0;
  Word ReportedMorale = 0;
  Word ReportedCrpStance = 0;
  Word ReportedSpls = 0;
  Word ReportedDepot = 0;
  Word ReportedCommandStress = 0;
  Word ReportedInfantry = 0;
  Word ReportedCavalry = 0;
  Word ReportedGuns = 0;
  Word ReportedFatigue = 0;
  TDate ReceivedOrders;
  Table<Byte, 20> Route;
  Word Pic = 0;
  Integer CheckSum = 0;
  // The computer opponent's working fields.
  bool isFriendlyHQ = false;
  bool isEnemyHQ = false;
  bool isAvailable = false;
  bool isSupplyRouteExists = false;
  bool inBattle = false;
  bool WithArmy = false;
  bool CutOff = false;
  Word hasCavalry = 0;
  Word isLocation = 0;
  Word Objective = 0;
  Word CurGoal = 0;
  Word Supporting = 0;
  Word ObjValu = 0;
  Word NeedsReinfs = 0;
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
  ShortString<15> Name;
  ShortString<5> ID;
  bool Active = false;
  bool InContact = false;
  bool Known = false;
  bool WasKnown = false;
  bool Detached = false;
  bool HearGuns = false;
  bool CrossRiver = false;
  Word LX = 0;
  Word LY = 0;
  Byte Side = 0;
  Word Ntn = 0;
  Byte Army = 0;
  Byte Crp = 0;
  Byte OrigCrp = 0;
  Table<Word, 3> Action;
  Word StartTotal = 0;
  Word Strngth = 0;
  Byte TrType = 0;
  Word DaysWOSpls = 0;
  Byte Urgency = 0;
  Byte OverallMorale = 0;
  Byte MovePulses = 0;
  Word OX = 0;
  Word OY = 0;
  Byte EntryTurn = 0;
  Word Fatigue = 0;
  Byte Quality = 0;
  Byte Readiness = 0;
  Byte CurStance = 0;
  Word Losses = 0;
  Integer RetreatU = 0;
  Word Wounded = 0;
  Word Stragglers = 0;
  Word TempStance = 0;
  Word TempUrgency = 0;
  Word TempOX = 0;
  Word TempOY = 0;
  Word ReportedX = 0;
  Word ReportedY = 0;
  Word ReportedMorale = 0;
  Word ReportedStance = 0;
  Word ReportedFatigue = 0;
  Word ReportedStrngth = 0;
  Word ReportedStragglers = 0;
  Word ReportedWounded = 0;
  Word ReportedDaysWOSPls = 0;
  Word EnemyReportedX = 0;
  Word EnemyReportedY = 0;
  Word EnemyReportedStrength = 0;
  Word MarchedX = 0;
  Word MarchedY = 0;
  Table<Byte, 10> RouteMarched;
  Table<Byte, 20> Route;
  Word OrderDelay = 0;
  Word Pic = 0;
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
  bool Active = false;
  Word ArmyBelong = 0;
  Word LX = 0;
  Word LY = 0;
  Byte Side = 0;
  Word OX = 0;
  Word OY = 0;
  Word Mode = 0;
  Word Pulses = 0;
  Word Supplies = 0;
  Word AttType = 0;
  Word Attach = 0;
  Table<Byte, 20> Route;
  Integer CheckSum = 0;
  friend bool operator==(const TSupplyWagon&, const TSupplyWagon&) = default;
};

template <RecordOf<TSupplyWagon> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Active", r.Active, 0, kSum);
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
  v("Attach", r.Attach, 20, kSum);
  v("Route", r.Route, 22, kDirection, kSum);
  v("CheckSum", r.CheckSum, 42);
}

struct TMessenger {
  static constexpr std::size_t kBytes = 60;
  static constexpr const char* kName = "TMessenger";
  bool Active = false;
  bool Addition = false;
  bool OrderRest = false;
  bool MarchToGuns = false;
  Byte Side = 0;
  Word LX = 0;
  Word LY = 0;
  Word OX = 0;
  Word OY = 0;
  Byte FromArmy = 0;
  Byte FromCorps = 0;
  Byte ToDvn = 0;
  Byte ToCorps = 0;
  Byte ToCity = 0;
  Word Other = 0;
  Byte Urgency = 0;
  Word RetreatTown = 0;
  Word NewStance = 0;
  Word TurnsInOp = 0;
  Table<Word, 12> Dvns;
  Table<Byte, 5> Route;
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
  bool Active = false;
  bool Unread = false;
  bool Delivered = false;
  TDate Written;
  Word ToArmy = 0;
  Byte Side = 0;
  Word LX = 0;
  Word LY = 0;
  Word OX = 0;
  Word OY = 0;
  Word FromCrp = 0;
  Word CurInfStr = 0;
  Word CurCavStr = 0;
  Word CurArtyStr = 0;
  Word CurMorale = 0;
  Word CurStance = 0;
  Word CurCommandStress = 0;
  Word CurLocX = 0;
  Word CurLocY = 0;
  Word SuppliedFrom = 0;
  Word SupplySitn = 0;
  TDate LastRecvdOrders;
  bool WeHaveNoOrders = false;
  bool OrderToGuns = false;
  Table<Word, 12> Division;
  Table<Word, 12> CurDvnX;
  Table<Word, 12> CurDvnY;
  Table<Word, 12> CurDvnMorale;
  Table<Word, 12> CurDvnFatigue;
  Table<Word, 12> CurDvnStance;
  Table<Word, 12> CurDvnStrngth;
  Table<Word, 12> CurDvnStragglers;
  Table<Word, 12> CurDvnWounded;
  Table<Word, 12> CurDvnDaysWOSPls;
  Table<Byte, 5> Route;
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
  bool Active = false;
  bool Unread = false;
  bool Delivered = false;
  bool WeFellBack = false;
  bool TheyFellBack = false;
  bool CavalryBattle = false;
  bool Skirmish = false;
  bool WithOtherFriendly = false;
  TDate Written;
  Word ToArmy = 0;
  Byte Side = 0;
  Word LX = 0;
  Word LY = 0;
  Word OX = 0;
  Word OY = 0;
  Word FromCrp = 0;
  Word LocX = 0;
  Word LocY = 0;
  Word InfStartOfDay = 0;
  Word CavStartOfDay = 0;
  Word ArtyStartOfDay = 0;
  Word InfLosses = 0;
  Word CavLosses = 0;
  Word ArtyLosses = 0;
  Word EnemyInf = 0;
  Word EnemyCav = 0;
  Word EnemyArty = 0;
  Word EnemyInfLost = 0;
  Word EnemyCavLost = 0;
  Word EnemyArtyLost = 0;
  Table<Byte, 5> Route;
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
  v("CavalryBattle", r.CavalryBattle, 5);
  v("Skirmish", r.Skirmish, 6);
  v("WithOtherFriendly", r.WithOtherFriendly, 7, kSum);
  v("Written", r.Written, 8, kSum);
  ReportHeaderFields(r, v, 13);
  v("LocX", r.LocX, 26, kColumn, kSum);
  v("LocY", r.LocY, 28, kRow, kSum);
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
  v("Route", r.Route, 54, kDirection);
  v("CheckSum", r.CheckSum, 59);
}

struct TEnemyReports {
  static constexpr std::size_t kBytes = 42;
  static constexpr const char* kName = "TEnemyReports";
  bool Active = false;
  bool Unread = false;
  bool Delivered = false;
  TDate Written;
  Word ToArmy = 0;
  Byte Side = 0;
  Word LX = 0;
  Word LY = 0;
  Word OX = 0;
  Word OY = 0;
  Word FromCrp = 0;
  Word Sympathizer = 0;
  Word EnemyID = 0;
  Word LocX = 0;
  Word LocY = 0;
  Word Strngth = 0;
  Word CrpID = 0;
  Table<Byte, 5> Route;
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
  bool Active = false;
  bool Unread = false;
  bool Delivered = false;
  TDate Written;
  Word ToArmy = 0;
  Byte Side = 0;
  Word LX = 0;
  Word LY = 0;
  Word OX = 0;
  Word OY = 0;
  Word FromCrp = 0;
  Word Town = 0;
  Word Supplies = 0;
  Word Foraged = 0;
  Table<Byte, 5> Route;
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
  v("Town", r.Town, 21, kTownRef, kSum);
  v("Supplies", r.Supplies, 23, kSum);
  v("Foraged", r.Foraged, 25, kSum);
  v("Route", r.Route, 27, kDirection);
  v("CheckSum", r.CheckSum, 32);
}

struct TVictory {
  static constexpr std::size_t kBytes = 68;
  static constexpr const char* kName = "TVictory";
  Integer Current = 0;
  Table<Integer, 2> MarginalToWin;
  Table<Integer, 2> StrategicToWin;
  Table<Integer, 2> DecisiveToWin;
  Table<Table<Word, 2>, 2> Wins;
  Table<Word, 2> Divisions;
  Word BerlinFalls = 0;
  Word ElbeCrossed = 0;
  Word TurnOfRussianIntervention = 0;
  bool AllowRussianIntervention = false;
  bool AllowPrussianLeadership = false;
  bool AllowPrussianCommandDelay = false;
  bool AllowPrussianMobilization = false;
  bool AllowFreeDeploy = false;
  bool AllowExtendedLength = false;
  Integer DailyValueOfBerlinNotFalling = 0;
  Integer DailyValueOfElbeNotCrossed = 0;
  Word ValueOfBattleVictory = 0;
  Word ValueOfShattered = 0;
  Integer CheckSum = 0;
  friend bool operator==(const TVictory&, const TVictory&) = default;
};

template <RecordOf<TVictory> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("Current", r.Current, 0, kSumSigned);
  v("MarginalToWin", r.MarginalToWin, 4, kSumSigned);
  v("StrategicToWin", r.StrategicToWin, 12, kSumSigned);
  v("DecisiveToWin", r.DecisiveToWin, 20, kSumSigned);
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
  v("ValueOfBattleVictory", r.ValueOfBattleVictory, 60);
  v("ValueOfShattered", r.ValueOfShattered, 62);
  v("CheckSum", r.CheckSum, 64);
}

struct TGame {
  static constexpr std::size_t kBytes = 158702;
  static constexpr const char* kName = "TGame";
  ShortString<79> ScenarioName;
  bool GameOver = false;
  bool Editable = false;
  bool Network = false;
  bool TrueData = false;
  Word StartX = 0;
  Word StartY = 0;
  Word EndX = 0;
  Word EndY = 0;
  Word Speed = 0;
  Word TurnNbr = 0;
  Word PlayerTurn = 0;
  Word ScenarioNbr = 0;
  Word DayNbr = 0;
  Word Diffic = 0;
  Word Phase = 0;
  Word AINmbr = 0;
  Integer checksum = 0;
  TWeather Weather;
  TDate Start;
  TDate Current;
  TDate Conclude;
  bool PrussianLeadershipImproved = false;
  bool RussianIntervention = false;
  bool PrussianCommandDelays = false;
  bool PrussianMobilization = false;
  bool ExtendedLength = false;
  bool FreeDeploy = false;
  Table<TPlayer, kSides> Sides;
  Table<TCities, kTowns> Cities;
  Table<TLeaders, kLeaders> Ldrs;
  Table<TArmy, kArmies> ArmyHQ;
  Table<TCorps, kCorps> CrpsHQ;
  Table<TBrigade, kDivisions> Brgd;
  Table<TSupplyWagon, kWagons> Wgns;
  Table<TMessenger, kMessengers> Messenger;
  Table<TGeneralReports, kGeneralReports> GenReports;
  Table<TBattleReports, kBattleReports> BtlReports;
  Table<TEnemyReports, kEnemyReports> EnemyReports;
  Table<TCaptureReports, kCaptureReports> CaptReports;
  TVictory VPS;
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
  v("checksum", r.checksum, 108);
  v("Weather", r.Weather, 112, kSum);
  v("Start", r.Start, 118);
  v("Current", r.Current, 123);
  v("Conclude", r.Conclude, 128);
  v("PrussianLeadershipImproved", r.PrussianLeadershipImproved, 133, kSum);
  v("RussianIntervention", r.RussianIntervention, 134, kSum);
  v("PrussianCommandDelays", r.PrussianCommandDelays, 135, kSum);
  v("PrussianMobilization", r.PrussianMobilization, 136, kSum);
  v("ExtendedLength", r.ExtendedLength, 137, kSum);
  v("FreeDeploy", r.FreeDeploy, 138, kSum);
  v("Sides", r.Sides, 139);
  v("Cities", r.Cities, 175);
  v("Ldrs", r.Ldrs, 8183);
  v("ArmyHQ", r.ArmyHQ, 8848);
  v("CrpsHQ", r.CrpsHQ, 9014);
  v("Brgd", r.Brgd, 11840);
  v("Wgns", r.Wgns, 26144);
  v("Messenger", r.Messenger, 30744);
  v("GenReports", r.GenReports, 60744);
  v("BtlReports", r.BtlReports, 149844);
  v("EnemyReports", r.EnemyReports, 152994);
  v("CaptReports", r.CaptReports, 157194);
  v("VPS", r.VPS, 158634);
}

}  // namespace korvane
