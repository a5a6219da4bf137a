// The messages two machines playing one game send each other, each as a stored record
// with its field list.
//
// A message is a packed little-endian record whose first 4 bytes hold its number; every
// number has exactly one size. The records of the game that travel inside a message
// (a division, a town, a battle ...) are fields of the message, so the same field lists
// that read and check a saved game read and check what a peer sends: a division whose
// corps is 25 is refused from the wire exactly as from a file. Where a message carries
// an index into a table, its field list gives the index's legal range.
#pragma once

#include <cstddef>
#include <tuple>

#include "state/battle_record.h"
#include "state/field_list.h"
#include "state/records.h"

namespace korvane {

// The hello that opens each direction of a session; outside the game's numbers.
inline constexpr Integer kHelloMsg = 1;

// ---------------------------------------------------------------------------------------
// The synchronised tables: for each, the message that carries one record's checksum and
// the one that carries the whole record, in the order the checksums are compared.

struct LeaderKind {
  using Record = TLeaders;
  static constexpr int kCount = kLeaders;
  static constexpr Integer kDataNumber = 78;
  static constexpr Integer kSumNumber = 79;
  static constexpr const char* kDataName = "TKVNSendingLeaderDataMsg";
  static constexpr const char* kSumName = "TKVNSendLeaderCheckSumMsg";
  static constexpr const char* kRecordField = "LdrsR";
  static constexpr auto kTable = &TGame::Ldrs;
};

struct DivisionKind {
  using Record = TBrigade;
  static constexpr int kCount = kDivisions;
  static constexpr Integer kDataNumber = 72;
  static constexpr Integer kSumNumber = 73;
  static constexpr const char* kDataName = "TKVNSendingDvnsDataMsg";
  static constexpr const char* kSumName = "TKVNSendDvnsCheckSumMsg";
  static constexpr const char* kRecordField = "BrgdR";
  static constexpr auto kTable = &TGame::Brgd;
};

struct CorpsKind {
  using Record = TCorps;
  static constexpr int kCount = kCorps;
  static constexpr Integer kDataNumber = 74;
  static constexpr Integer kSumNumber = 75;
  static constexpr const char* kDataName = "TKVNSendingCorpsDataMsg";
  static constexpr const char* kSumName = "TKVNSendCorpsCheckSumMsg";
  static constexpr const char* kRecordField = "CrpsR";
  static constexpr auto kTable = &TGame::CrpsHQ;
};

struct ArmyKind {
  using Record = TArmy;
  static constexpr int kCount = kArmies;
  static constexpr Integer kDataNumber = 76;
  static constexpr Integer kSumNumber = 77;
  static constexpr const char* kDataName = "TKVNSendingArmyDataMsg";
  static constexpr const char* kSumName = "TKVNSendArmyCheckSumMsg";
  static constexpr const char* kRecordField = "ArmyR";
  static constexpr auto kTable = &TGame::ArmyHQ;
};

struct MessengerKind {
  using Record = TMessenger;
  static constexpr int kCount = kMessengers;
  static constexpr Integer kDataNumber = 70;
  static constexpr Integer kSumNumber = 71;
  static constexpr const char* kDataName = "TKVNSendingMessengerDataMsg";
  static constexpr const char* kSumName = "TKVNSendMessengerCheckSumMsg";
  static constexpr const char* kRecordField = "MsgrR";
  static constexpr auto kTable = &TGame::Messenger;
};

struct TownKind {
  using Record = TCities;
  static constexpr int kCount = kTowns;
  static constexpr Integer kDataNumber = 66;
  static constexpr Integer kSumNumber = 67;
  static constexpr const char* kDataName = "TKVNSendingCityDataMsg";
  static constexpr const char* kSumName = "TKVNSendCityCheckSumMsg";
  static constexpr const char* kRecordField = "CityR";
  static constexpr auto kTable = &TGame::Cities;
};

struct WagonKind {
  using Record = TSupplyWagon;
  static constexpr int kCount = kWagons;
  static constexpr Integer kDataNumber = 68;
  static constexpr Integer kSumNumber = 69;
  static constexpr const char* kDataName = "TKVNSendingSupplyDataMsg";
  static constexpr const char* kSumName = "TKVNSendSupplyCheckSumMsg";
  static constexpr const char* kRecordField = "SplyR";
  static constexpr auto kTable = &TGame::Wgns;
};

struct PlayerKind {
  using Record = TPlayer;
  static constexpr int kCount = kSides;
  static constexpr Integer kDataNumber = 52;
  static constexpr Integer kSumNumber = 53;
  static constexpr const char* kDataName = "TKVNSendingPlayerDataMsg";
  static constexpr const char* kSumName = "TKVNSendPlayerCheckSumMsg";
  static constexpr const char* kRecordField = "PlayR";
  static constexpr auto kTable = &TGame::Sides;
};

struct GeneralReportKind {
  using Record = TGeneralReports;
  static constexpr int kCount = kGeneralReports;
  static constexpr Integer kDataNumber = 58;
  static constexpr Integer kSumNumber = 59;
  static constexpr const char* kDataName = "TKVNSendingGenReportsDataMsg";
  static constexpr const char* kSumName = "TKVNSendGenReportsCheckSumMsg";
  static constexpr const char* kRecordField = "GRptR";
  static constexpr auto kTable = &TGame::GenReports;
};

struct BattleReportKind {
  using Record = TBattleReports;
  static constexpr int kCount = kBattleReports;
  static constexpr Integer kDataNumber = 60;
  static constexpr Integer kSumNumber = 61;
  static constexpr const char* kDataName = "TKVNSendingBtlReportsDataMsg";
  static constexpr const char* kSumName = "TKVNSendBtlReportsCheckSumMsg";
  static constexpr const char* kRecordField = "BRptR";
  static constexpr auto kTable = &TGame::BtlReports;
};

struct EnemyReportKind {
  using Record = TEnemyReports;
  static constexpr int kCount = kEnemyReports;
  static constexpr Integer kDataNumber = 62;
  static constexpr Integer kSumNumber = 63;
  static constexpr const char* kDataName = "TKVNSendingEnemyReportsDataMsg";
  static constexpr const char* kSumName = "TKVNSendEnemyReportsCheckSumMsg";
  static constexpr const char* kRecordField = "ERptR";
  static constexpr auto kTable = &TGame::EnemyReports;
};

struct CaptureReportKind {
  using Record = TCaptureReports;
  static constexpr int kCount = kCaptureReports;
  static constexpr Integer kDataNumber = 64;
  static constexpr Integer kSumNumber = 65;
  static constexpr const char* kDataName = "TKVNSendingCaptReportsDataMsg";
  static constexpr const char* kSumName = "TKVNSendCaptReportsCheckSumMsg";
  static constexpr const char* kRecordField = "CRptR";
  static constexpr auto kTable = &TGame::CaptReports;
};

// The tables in the order their checksums are sent; the victory record and the header,
// which follow the players and end the list, have messages of their own.
using TableKindsBeforeVictory = std::tuple<LeaderKind, DivisionKind, CorpsKind, ArmyKind,
                                           MessengerKind, TownKind, WagonKind, PlayerKind>;
using TableKindsAfterVictory =
    std::tuple<GeneralReportKind, BattleReportKind, EnemyReportKind, CaptureReportKind>;

// One record's checksum: mbType, the record's index, its CheckSum.
template <class K>
struct TSumMsg {
  using Kind = K;
  static constexpr std::size_t kBytes = 10;
  static constexpr const char* kName = K::kSumName;
  static constexpr Integer kNumber = K::kSumNumber;
  Integer mbType = kNumber;
  Word nmbr = 0;
  Integer checksum = 0;
};

// One whole record: mbType, the record's index, the record in its stored layout.
template <class K>
struct TDataMsg {
  using Kind = K;
  static constexpr std::size_t kBytes = 6 + K::Record::kBytes;
  static constexpr const char* kName = K::kDataName;
  static constexpr Integer kNumber = K::kDataNumber;
  Integer mbType = kNumber;
  Word nmbr = 0;
  typename K::Record record;
};

template <class T>
struct IsSumMsg : std::false_type {};
template <class K>
struct IsSumMsg<TSumMsg<K>> : std::true_type {};
template <class T>
struct IsDataMsg : std::false_type {};
template <class K>
struct IsDataMsg<TDataMsg<K>> : std::true_type {};

// An index of 0 passes the check (it names nothing and changes nothing); one past the
// table does not.
template <class S, class V>
requires IsSumMsg<std::remove_const_t<S>>::value constexpr void Fields(S& r, V&& v) {
  using K = typename std::remove_const_t<S>::Kind;
  v("mbType", r.mbType, 0);
  v("nmbr", r.nmbr, 4, Range{0, K::kCount});
  v("checksum", r.checksum, 6);
}

template <class S, class V>
requires IsDataMsg<std::remove_const_t<S>>::value constexpr void Fields(S& r, V&& v) {
  using K = typename std::remove_const_t<S>::Kind;
  v("mbType", r.mbType, 0);
  v("nmbr", r.nmbr, 4, Range{0, K::kCount});
  v(K::kRecordField, r.record, 6);
}

using TKVNSendLeaderCheckSumMsg = TSumMsg<LeaderKind>;
using TKVNSendingLeaderDataMsg = TDataMsg<LeaderKind>;
using TKVNSendDvnsCheckSumMsg = TSumMsg<DivisionKind>;
using TKVNSendingDvnsDataMsg = TDataMsg<DivisionKind>;
using TKVNSendCorpsCheckSumMsg = TSumMsg<CorpsKind>;
using TKVNSendingCorpsDataMsg = TDataMsg<CorpsKind>;
using TKVNSendArmyCheckSumMsg = TSumMsg<ArmyKind>;
using TKVNSendingArmyDataMsg = TDataMsg<ArmyKind>;
using TKVNSendMessengerCheckSumMsg = TSumMsg<MessengerKind>;
using TKVNSendingMessengerDataMsg = TDataMsg<MessengerKind>;
using TKVNSendCityCheckSumMsg = TSumMsg<TownKind>;
using TKVNSendingCityDataMsg = TDataMsg<TownKind>;
using TKVNSendSupplyCheckSumMsg = TSumMsg<WagonKind>;
using TKVNSendingSupplyDataMsg = TDataMsg<WagonKind>;
using TKVNSendPlayerCheckSumMsg = TSumMsg<PlayerKind>;
using TKVNSendingPlayerDataMsg = TDataMsg<PlayerKind>;
using TKVNSendGenReportsCheckSumMsg = TSumMsg<GeneralReportKind>;
using TKVNSendingGenReportsDataMsg = TDataMsg<GeneralReportKind>;
using TKVNSendBtlReportsCheckSumMsg = TSumMsg<BattleReportKind>;
using TKVNSendingBtlReportsDataMsg = TDataMsg<BattleReportKind>;
using TKVNSendEnemyReportsCheckSumMsg = TSumMsg<EnemyReportKind>;
using TKVNSendingEnemyReportsDataMsg = TDataMsg<EnemyReportKind>;
using TKVNSendCaptReportsCheckSumMsg = TSumMsg<CaptureReportKind>;
using TKVNSendingCaptReportsDataMsg = TDataMsg<CaptureReportKind>;

// ---------------------------------------------------------------------------------------
// The victory record and the header.

struct TKVNSendVPsCheckSumMsg {
  static constexpr std::size_t kBytes = 8;
  static constexpr const char* kName = "TKVNSendVPsCheckSumMsg";
  static constexpr Integer kNumber = 55;
  Integer mbType = kNumber;
  Integer checksum = 0;
};

template <RecordOf<TKVNSendVPsCheckSumMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("checksum", r.checksum, 4);
}

struct TKVNSendingVPsDataMsg {
  static constexpr std::size_t kBytes = 72;
  static constexpr const char* kName = "TKVNSendingVPsDataMsg";
  static constexpr Integer kNumber = 54;
  Integer mbType = kNumber;
  TVictory VPsR;
};

template <RecordOf<TKVNSendingVPsDataMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("VPsR", r.VPsR, 4);
}

struct TKVNSendGameCheckSumMsg {
  static constexpr std::size_t kBytes = 10;
  static constexpr const char* kName = "TKVNSendGameCheckSumMsg";
  static constexpr Integer kNumber = 51;
  Integer mbType = kNumber;
  Word nmbr = 0;  // unused
  Integer checksum = 0;
};

template <RecordOf<TKVNSendGameCheckSumMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("nmbr", r.nmbr, 4);
  v("checksum", r.checksum, 6);
}

// The header fields the authoritative machine hands over at the end of a round. The
// ground travels as a Word holding the sign-extended value (-3 as 65533). Fields marked
// unused are sent as zeros and ignored.
struct TKVNSendingGameDataMsg {
  static constexpr std::size_t kBytes = 47;
  static constexpr const char* kName = "TKVNSendingGameDataMsg";
  static constexpr Integer kNumber = 50;
  Integer mbType = kNumber;
  bool GameOver = false;
  bool Editable = false;  // unused
  bool Network = false;   // unused
  Word StartX = 0;        // unused, to EndY
  Word StartY = 0;
  Word EndX = 0;
  Word EndY = 0;
  Word Speed = 0;  // unused
  Word TurnNbr = 0;
  Word ScenarioNbr = 0;  // unused
  Word DayNbr = 0;
  Word Diffic = 0;  // unused
  Word Phase = 0;
  Word AINmbr = 0;
  Word WeatherConditions = 0;
  Word WeatherGround = 0;
  Integer checksum = 0;  // unused
  bool WeatherPrevRain1 = false;
  bool WeatherPrevRain2 = false;
  bool WeatherPrevSnow1 = false;
  bool WeatherPrevSnow2 = false;
  Arr<bool, 1, 6> Options;  // unused
};

template <RecordOf<TKVNSendingGameDataMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("GameOver", r.GameOver, 4);
  v("Editable", r.Editable, 5);
  v("Network", r.Network, 6);
  v("StartX", r.StartX, 7);
  v("StartY", r.StartY, 9);
  v("EndX", r.EndX, 11);
  v("EndY", r.EndY, 13);
  v("Speed", r.Speed, 15);
  v("TurnNbr", r.TurnNbr, 17);
  v("ScenarioNbr", r.ScenarioNbr, 19);
  v("DayNbr", r.DayNbr, 21);
  v("Diffic", r.Diffic, 23);
  v("Phase", r.Phase, 25);
  v("AINmbr", r.AINmbr, 27);
  v("WeatherConditions", r.WeatherConditions, 29);
  v("WeatherGround", r.WeatherGround, 31);
  v("checksum", r.checksum, 33);
  v("WeatherPrevRain1", r.WeatherPrevRain1, 37);
  v("WeatherPrevRain2", r.WeatherPrevRain2, 38);
  v("WeatherPrevSnow1", r.WeatherPrevSnow1, 39);
  v("WeatherPrevSnow2", r.WeatherPrevSnow2, 40);
  v("Options", r.Options, 41);
}

// The game's parameters, sent by the host when the other machine joins.
struct TKVNSendingGameParaDataMsg {
  static constexpr std::size_t kBytes = 37;
  static constexpr const char* kName = "TKVNSendingGameParaDataMsg";
  static constexpr Integer kNumber = 93;
  Integer mbType = kNumber;
  bool Editable = false;
  Word StartX = 0;
  Word StartY = 0;
  Word EndX = 0;
  Word EndY = 0;
  Word DayNbr = 0;
  Word TurnNbr = 0;
  Word ScenarioNbr = 0;
  Word Diffic = 0;
  Word AINmbr = 0;
  Word WeatherConditions = 0;
  Word WeatherGround = 0;
  Integer checksum = 0;  // unused
  bool PrussianLeadershipImproved = false;
  bool RussianIntervention = false;
  bool PrussianCommandDelays = false;
  bool PrussianMobilization = false;
  bool ExtendedLength = false;
  bool FreeDeploy = false;
};

template <RecordOf<TKVNSendingGameParaDataMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("Editable", r.Editable, 4);
  v("StartX", r.StartX, 5);
  v("StartY", r.StartY, 7);
  v("EndX", r.EndX, 9);
  v("EndY", r.EndY, 11);
  v("DayNbr", r.DayNbr, 13);
  v("TurnNbr", r.TurnNbr, 15);
  v("ScenarioNbr", r.ScenarioNbr, 17);
  v("Diffic", r.Diffic, 19);
  v("AINmbr", r.AINmbr, 21);
  v("WeatherConditions", r.WeatherConditions, 23);
  v("WeatherGround", r.WeatherGround, 25);
  v("checksum", r.checksum, 27);
  v("PrussianLeadershipImproved", r.PrussianLeadershipImproved, 31);
  v("RussianIntervention", r.RussianIntervention, 32);
  v("PrussianCommandDelays", r.PrussianCommandDelays, 33);
  v("PrussianMobilization", r.PrussianMobilization, 34);
  v("ExtendedLength", r.ExtendedLength, 35);
  v("FreeDeploy", r.FreeDeploy, 36);
}

// ---------------------------------------------------------------------------------------
// Messages of the round and of play.

// The messages that carry nothing but their number.
template <Integer No>
struct TBareMsg {
  static constexpr std::size_t kBytes = 4;
  static constexpr Integer kNumber = No;
  static constexpr const char* kName = No == 88   ? "TKVNNextPlayerIsReadyMsg"
                                       : No == 89 ? "TKVNCheckSumConfirmedMsg"
                                       : No == 90 ? "TKVNCheckSumCompleteMsg"
                                       : No == 91 ? "TKVNConfirmSyncMsg"
                                       : No == 94 ? "TKVNSendUpdateCheckSumMsg"
                                                  : "TKVNBattleOverMsg";
  Integer mbType = kNumber;
};

template <class T>
struct IsBareMsg : std::false_type {};
template <Integer No>
struct IsBareMsg<TBareMsg<No>> : std::true_type {};

template <class S, class V>
requires IsBareMsg<std::remove_const_t<S>>::value constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
}

using TKVNNextPlayerIsReadyMsg = TBareMsg<88>;
using TKVNCheckSumConfirmedMsg = TBareMsg<89>;
using TKVNCheckSumCompleteMsg = TBareMsg<90>;
using TKVNConfirmSyncMsg = TBareMsg<91>;
using TKVNSendUpdateCheckSumMsg = TBareMsg<94>;
using TKVNBattleOverMsg = TBareMsg<103>;

// The messages that carry one Word after their number, with its legal range.
template <Integer No>
struct TWordMsg {
  static constexpr std::size_t kBytes = 6;
  static constexpr Integer kNumber = No;
  static constexpr const char* kName = No == 80   ? "TKVNShatteredMsg"
                                       : No == 83 ? "TKVNBattleStrategyMsg"
                                       : No == 87 ? "TKVNMyTurnMsg"
                                       : No == 97 ? "TKVNSendPauseRequestMsg"
                                       : No == 99 ? "TKVNPlayerReadyMsg"
                                                  : "TKVNEliminatedMsg";
  // The word's name and range on the wire.
  static constexpr const char* kField = No == 80    ? "mbCr"
                                        : No == 83  ? "mbStrategy"
                                        : No == 87  ? "mbPlyr"
                                        : No == 104 ? "mbBr"
                                                    : "Side";
  static constexpr Range kRange = No == 80    ? kCorpsRef
                                  : No == 83  ? Range{1, 5}
                                  : No == 104 ? kDivisionRef
                                              : kSideRange;
  Integer mbType = kNumber;
  Word value = 0;
};

template <class T>
struct IsWordMsg : std::false_type {};
template <Integer No>
struct IsWordMsg<TWordMsg<No>> : std::true_type {};

template <class S, class V>
requires IsWordMsg<std::remove_const_t<S>>::value constexpr void Fields(S& r, V&& v) {
  using M = std::remove_const_t<S>;
  v("mbType", r.mbType, 0);
  v(M::kField, r.value, 4, M::kRange);
}

using TKVNShatteredMsg = TWordMsg<80>;         // a corps just shattered
using TKVNBattleStrategyMsg = TWordMsg<83>;    // the strategy the asked player chose, 1..5
using TKVNMyTurnMsg = TWordMsg<87>;            // whose orders phase begins; 0 both are done
using TKVNSendPauseRequestMsg = TWordMsg<97>;  // the sender's side asks for orders
using TKVNPlayerReadyMsg = TWordMsg<99>;       // accepted, never sent
using TKVNEliminatedMsg = TWordMsg<104>;       // a division surrendered

struct TKVNBattleResolvedMsg {
  static constexpr std::size_t kBytes = 124;
  static constexpr const char* kName = "TKVNBattleResolvedMsg";
  static constexpr Integer kNumber = 81;
  Integer mbType = kNumber;
  Word mbcb = 0;
  TBattleList mbbt;
};

template <RecordOf<TKVNBattleResolvedMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("mbcb", r.mbcb, 4, Range{0, kBattles});
  v("mbbt", r.mbbt, 6);
}

struct TKVNBattleRqstStrategyMsg {
  static constexpr std::size_t kBytes = 128;
  static constexpr const char* kName = "TKVNBattleRqstStrategyMsg";
  static constexpr Integer kNumber = 82;
  Integer mbType = kNumber;
  Word mbcb = 0;
  Word mbMySide = 0;
  Word mbEnemySide = 0;
  TBattleList mbbt;
};

template <RecordOf<TKVNBattleRqstStrategyMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("mbcb", r.mbcb, 4, Range{0, kBattles});
  v("mbMySide", r.mbMySide, 6, kSideRange);
  v("mbEnemySide", r.mbEnemySide, 8, kSideRange);
  v("mbbt", r.mbbt, 10);
}

struct TKVNBattleNotifyMsg {
  static constexpr std::size_t kBytes = 8;
  static constexpr const char* kName = "TKVNBattleNotifyMsg";
  static constexpr Integer kNumber = 84;
  Integer mbType = kNumber;
  Word mbLX = 0;
  Word mbLY = 0;
};

template <RecordOf<TKVNBattleNotifyMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("mbLX", r.mbLX, 4, kColumn);
  v("mbLY", r.mbLY, 6, kRow);
}

// A cavalry battle as the sender's battle screen showed it: its two sides, the hex, then
// for side 1 and side 2 the strength, hits received, quality, morale and fatigue.
struct TKVNCavalryBattleMsg {
  static constexpr std::size_t kBytes = 34;
  static constexpr const char* kName = "TKVNCavalryBattleMsg";
  static constexpr Integer kNumber = 85;
  Integer mbType = kNumber;
  Word mbMySide = 0;
  Word mbEnemySide = 0;
  Word mbLX = 0;
  Word mbLY = 0;
  Table<Word, 2> mbcavst;
  Table<Word, 2> mbhits;
  Table<Word, 2> mbqual;
  Table<Word, 2> mbmrl;
  Table<Word, 2> mbftg;
  Word mbwinner = 0;
};

template <RecordOf<TKVNCavalryBattleMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("mbMySide", r.mbMySide, 4, kSideRange);
  v("mbEnemySide", r.mbEnemySide, 6, kSideRange);
  v("mbLX", r.mbLX, 8, kColumn);
  v("mbLY", r.mbLY, 10, kRow);
  v("mbcavst", r.mbcavst, 12);
  v("mbhits", r.mbhits, 16);
  v("mbqual", r.mbqual, 20);
  v("mbmrl", r.mbmrl, 24);
  v("mbftg", r.mbftg, 28);
  v("mbwinner", r.mbwinner, 32, kSideRange);
}

struct TKVNCavalryWithdrawalMsg {
  static constexpr std::size_t kBytes = 10;
  static constexpr const char* kName = "TKVNCavalryWithdrawalMsg";
  static constexpr Integer kNumber = 86;
  Integer mbType = kNumber;
  Word mbUnit = 0;
  Word mbLX = 0;
  Word mbLY = 0;
};

template <RecordOf<TKVNCavalryWithdrawalMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("mbUnit", r.mbUnit, 4, kDivisionRef);
  v("mbLX", r.mbLX, 6, kColumn);
  v("mbLY", r.mbLY, 8, kRow);
}

// The kinds of unit a move message can carry.
inline constexpr Word kMoveDivision = 1;
inline constexpr Word kMoveCorps = 2;
inline constexpr Word kMoveArmy = 3;
inline constexpr Word kMoveMessenger = 4;  // accepted, never sent

// A unit's new hex. The index is checked against its kind's table when applied.
struct TKVNMoveUnit {
  static constexpr std::size_t kBytes = 12;
  static constexpr const char* kName = "TKVNMoveUnit";
  static constexpr Integer kNumber = 92;
  Integer mbType = kNumber;
  Word mbAction = 0;
  Word mbNmbr = 0;
  Word mbValue = 0;
  Word mbValue2 = 0;
};

template <RecordOf<TKVNMoveUnit> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("mbAction", r.mbAction, 4, Range{kMoveDivision, kMoveMessenger});
  v("mbNmbr", r.mbNmbr, 6, Range{0, kMessengers});
  v("mbValue", r.mbValue, 8, kColumn);
  v("mbValue2", r.mbValue2, 10, kRow);
}

// The host's progress at a phase change, and the date and weather it has reached.
struct TKVNSendProgressMsg {
  static constexpr std::size_t kBytes = 19;
  static constexpr const char* kName = "TKVNSendProgressMsg";
  static constexpr Integer kNumber = 98;
  Integer mbType = kNumber;
  Word Progress = 0;  // movement pulse x 96 + the division being moved
  Word TurnNbr = 0;
  Word DayNbr = 0;
  Word Phase = 0;
  Byte Conditions = 0;
  ShortInt Ground = 0;
  TDate Date;  // Year, Month, Day, Period
};

template <RecordOf<TKVNSendProgressMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("Progress", r.Progress, 4);
  v("TurnNbr", r.TurnNbr, 6);
  v("DayNbr", r.DayNbr, 8);
  v("Phase", r.Phase, 10);
  v("Conditions", r.Conditions, 12);
  v("Ground", r.Ground, 13);
  v("Date", r.Date, 14);
}

// A line of text: a chat line (40 characters) or a line of the battle memo (64).
template <Integer No, int Capacity>
struct TTextMsg {
  static constexpr std::size_t kBytes = 4 + 1 + Capacity;
  static constexpr Integer kNumber = No;
  static constexpr const char* kName = No == 100 ? "TKVNCHATMSG" : "TKVNBattleMsg";
  Integer mbType = kNumber;
  ShortString<Capacity> Msg;
};

template <class T>
struct IsTextMsg : std::false_type {};
template <Integer No, int Capacity>
struct IsTextMsg<TTextMsg<No, Capacity>> : std::true_type {};

template <class S, class V>
requires IsTextMsg<std::remove_const_t<S>>::value constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("Msg", r.Msg, 4);
}

using TKVNCHATMSG = TTextMsg<100, 40>;
using TKVNBattleMsg = TTextMsg<101, 64>;

// Beyond the game's own table (105 is a number it leaves unused): B's digest of the whole
// shared game once it has taken the header, so that A can tell whether the round left
// the two machines holding one game.
struct TKVNRoundDigestMsg {
  static constexpr std::size_t kBytes = 12;
  static constexpr const char* kName = "TKVNRoundDigestMsg";
  static constexpr Integer kNumber = 105;
  Integer mbType = kNumber;
  Table<Integer, 2> Digest;  // low half first
};

template <RecordOf<TKVNRoundDigestMsg> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("mbType", r.mbType, 0);
  v("Digest", r.Digest, 4);
}

// Every message of the game, for the tables that are built from them (sizes by number).
using AllMessages = std::tuple<
    TKVNSendingGameDataMsg, TKVNSendGameCheckSumMsg, TKVNSendingPlayerDataMsg,
    TKVNSendPlayerCheckSumMsg, TKVNSendingVPsDataMsg, TKVNSendVPsCheckSumMsg,
    TKVNSendingGenReportsDataMsg, TKVNSendGenReportsCheckSumMsg, TKVNSendingBtlReportsDataMsg,
    TKVNSendBtlReportsCheckSumMsg, TKVNSendingEnemyReportsDataMsg, TKVNSendEnemyReportsCheckSumMsg,
    TKVNSendingCaptReportsDataMsg, TKVNSendCaptReportsCheckSumMsg, TKVNSendingCityDataMsg,
    TKVNSendCityCheckSumMsg, TKVNSendingSupplyDataMsg, TKVNSendSupplyCheckSumMsg,
    TKVNSendingMessengerDataMsg, TKVNSendMessengerCheckSumMsg, TKVNSendingDvnsDataMsg,
    TKVNSendDvnsCheckSumMsg, TKVNSendingCorpsDataMsg, TKVNSendCorpsCheckSumMsg,
    TKVNSendingArmyDataMsg, TKVNSendArmyCheckSumMsg, TKVNSendingLeaderDataMsg,
    TKVNSendLeaderCheckSumMsg, TKVNShatteredMsg, TKVNBattleResolvedMsg, TKVNBattleRqstStrategyMsg,
    TKVNBattleStrategyMsg, TKVNBattleNotifyMsg, TKVNCavalryBattleMsg, TKVNCavalryWithdrawalMsg,
    TKVNMyTurnMsg, TKVNNextPlayerIsReadyMsg, TKVNCheckSumConfirmedMsg, TKVNCheckSumCompleteMsg,
    TKVNConfirmSyncMsg, TKVNMoveUnit, TKVNSendingGameParaDataMsg, TKVNSendUpdateCheckSumMsg,
    TKVNSendPauseRequestMsg, TKVNSendProgressMsg, TKVNPlayerReadyMsg, TKVNCHATMSG, TKVNBattleMsg,
    TKVNBattleOverMsg, TKVNEliminatedMsg, TKVNRoundDigestMsg>;

}  // namespace korvane
