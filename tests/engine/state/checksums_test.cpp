// The checksums two machines compare to find the records they disagree on. The covered
// fields are written out here by hand, not read from the field lists, so a field tagged
// wrongly in a list (or left untagged) shows up as a named mismatch.
#include "state/checksums.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "state/records.h"
#include "support/record_fill.h"

namespace korvane {
namespace {

using testing::FillWithPattern;
using ::testing::IsEmpty;

// Calls visit(path, leaf) for every value a checksum could see: each scalar, each
// element of an array, and for a text its length byte and each character.
template <class T, class F>
void ForEachLeaf(T& value, const std::string& path, F& visit) {
  if constexpr (StoredScalar<T>) {
    visit(path, value);
  } else if constexpr (IsShortString<T>::value) {
    visit(path + ".length", value.len);
    for (int i = 0; i < T::kCapacity; ++i)
      visit(path + "[" + std::to_string(i + 1) + "]", value.chars[static_cast<std::size_t>(i)]);
  } else if constexpr (IsArr<T>::value) {
    for (int i = T::kLow; i <= T::kHigh; ++i)
      ForEachLeaf(value[i], path + "[" + std::to_string(i) + "]", visit);
  } else {
    Fields(value, [&](const char* name, auto& member, std::size_t, auto...) {
      ForEachLeaf(member, path.empty() ? std::string(name) : path + "." + name, visit);
    });
  }
}

// A different value: a Boolean flips, anything else steps by one (wrapping).
template <class T>
void Change(T& leaf) {
  if constexpr (std::same_as<T, bool>) {
    leaf = !leaf;
  } else {
    leaf = static_cast<T>(static_cast<std::make_unsigned_t<T>>(leaf) + 1u);
  }
}

// A listed name covers the field of that name and everything inside it ("Route" covers
// "Route[7]", "Written" covers "Written.Day").
bool Covers(const std::string& name, const std::string& path) {
  return path.starts_with(name) &&
         (path.size() == name.size() || path[name.size()] == '[' || path[name.size()] == '.');
}

// Changes every leaf of `record` in turn and lists each one whose effect on the checksum
// disagrees with `covered`, and each listed name the record does not have.
template <StoredRecord R>
std::vector<std::string> CoverageMismatches(R& record, const std::vector<std::string>& covered) {
  std::vector<std::string> mismatches;
  std::vector<bool> matched(covered.size(), false);
  const std::uint32_t base = RecordCheckSum(record);
  auto visit = [&](const std::string& path, auto& leaf) {
    bool expected = false;
    for (std::size_t i = 0; i < covered.size(); ++i) {
      if (Covers(covered[i], path)) {
        expected = true;
        matched[i] = true;
      }
    }
    const auto kept = leaf;
    Change(leaf);
    const bool changed = RecordCheckSum(record) != base;
    leaf = kept;
    if (changed != expected)
      mismatches.push_back(path + (expected ? " is not summed" : " is summed but not covered"));
  };
  ForEachLeaf(record, "", visit);
  for (std::size_t i = 0; i < covered.size(); ++i)
    if (!matched[i]) mismatches.push_back("no field " + covered[i]);
  return mismatches;
}

struct CoverageCase {
  std::string record;
  std::function<std::vector<std::string>()> mismatches;
};

// `covered` names the covered fields, separated by blanks.
template <StoredRecord R>
CoverageCase Coverage(std::string covered, void (*prepare)(R&) = nullptr) {
  std::vector<std::string> names;
  std::istringstream words(covered);
  for (std::string name; words >> name;) names.push_back(name);
  return {R::kName, [names, prepare] {
            auto record = std::make_unique<R>();  // the game record is too big for a stack
            FillWithPattern(*record, 1806);
            if (prepare) prepare(*record);
            return CoverageMismatches(*record, names);
          }};
}

// Every element of a listed array and every field of a listed date is covered.
TEST(RecordCheckSum, CoversExactlyTheSynchronisedFields) {
  const std::string reportHeader = " ToArmy Side LX LY OX OY FromCrp";
  const std::vector<CoverageCase> cases = {
      Coverage<TLeaders>("Side Ntn Rank Assigned Inspire Combat Admin Active"),
      Coverage<TBrigade>(
          "LX LY Side Ntn Army Crp OrigCrp Action StartTotal Strngth TrType DaysWOSpls Urgency "
          "OverallMorale MovePulses OX OY EntryTurn Fatigue Quality Readiness ReportedX ReportedY "
          "ReportedMorale ReportedStance ReportedFatigue ReportedStrngth ReportedStragglers "
          "ReportedWounded ReportedDaysWOSPls EnemyReportedX EnemyReportedY EnemyReportedStrength "
          "MarchedX MarchedY OrderDelay Route RouteMarched "
          "Active InContact Known WasKnown Detached HearGuns CrossRiver"),
      // An active corps, so that its fields count; `Active` itself is listed because
      // clearing it zeroes the whole sum.
      Coverage<TCorps>(
          "Inspire Combat Admin LX LY Leader Side Army OX OY Urgency CrpStance CurDepot EntryTurn "
          "Ntn CrySupplies BreakPt CommandStress AvgFatigue Infantry Cavalry Guns Stragglers "
          "Wounded StartOfDayInfantry StartOfDayCavalry StartOfDayGuns AvgMorale NbrBrgd "
          "RetreatTown ReportedX ReportedY ReportedMorale ReportedCrpStance ReportedSpls "
          "ReportedDepot ReportedCommandStress ReportedInfantry ReportedCavalry ReportedGuns "
          "ReportedFatigue ReceivedOrders Route "
          "Actv AIControl RestDay OrderRest OrderToGuns ReportedOrderToGuns Active",
          [](TCorps& k) { k.Active = true; }),
      Coverage<TArmy>(
          "Inspire Combat Admin LX LY OX OY Leader Side CommSource ReplaceLvl EntryTurn EnterPtX "
          "EnterPtY Ntn HospitalLocn Troops Guns NbrBrgd NbrCrp AiStance AttachHQ UnreadReports "
          "InComm Human Active NoLOC"),
      Coverage<TMessenger>(
          "Side LX LY ToCity ToCorps OX OY FromArmy FromCorps ToDvn Other Urgency RetreatTown "
          "NewStance Dvns Route Active Addition OrderRest MarchToGuns"),
      Coverage<TSupplyWagon>(
          "LX LY Side OX OY Mode Supplies AttType Attach ArmyBelong Pulses Route Active"),
      Coverage<TCities>(
          "LX LY Side Size VP Spls ReportedSide ReportedSply SplyDice SplyRng Forage Hospital "
          "DaysUnderSeige Fort Active EastOfElbe"),
      Coverage<TPlayer>("Fog AvgMorale Casualties Control Server Messengers DoneTurn ShowMarched"),
      Coverage<TVictory>(
          "Current BerlinFalls ElbeCrossed TurnOfRussianIntervention DailyValueOfBerlinNotFalling "
          "DailyValueOfElbeNotCrossed MarginalToWin StrategicToWin DecisiveToWin Divisions Wins "
          "AllowRussianIntervention AllowPrussianLeadership AllowPrussianCommandDelay "
          "AllowPrussianMobilization AllowFreeDeploy AllowExtendedLength"),
      Coverage<TGeneralReports>(
          "CurInfStr CurCavStr CurArtyStr CurMorale CurStance CurCommandStress CurLocX CurLocY "
          "SuppliedFrom SupplySitn Written LastRecvdOrders Route Division CurDvnX CurDvnY "
          "CurDvnMorale CurDvnFatigue CurDvnStance CurDvnStrngth CurDvnStragglers CurDvnWounded "
          "CurDvnDaysWOSPls Unread Delivered WeHaveNoOrders OrderToGuns Active" +
          reportHeader),
      Coverage<TBattleReports>(
          "LocX LocY InfStartOfDay CavStartOfDay ArtyStartOfDay InfLosses CavLosses ArtyLosses "
          "EnemyInf EnemyCav EnemyArty EnemyInfLost EnemyCavLost EnemyArtyLost Written "
          "Unread Delivered WeFellBack TheyFellBack WithOtherFriendly Active" +
          reportHeader),
      Coverage<TEnemyReports>(
          "LocX LocY Sympathizer EnemyID Strngth CrpID Written Unread Delivered Active" +
          reportHeader),
      Coverage<TCaptureReports>("Town Supplies Foraged Written Unread Delivered Active" +
                                reportHeader),
      // The header only: every table entry has a checksum of its own.
      Coverage<TGame>("StartX StartY EndX EndY Speed TurnNbr ScenarioNbr Diffic Phase AINmbr "
                      "Weather.Conditions Weather.Ground Weather.PrevRain Weather.PrevSnow "
                      "GameOver Editable Network PrussianLeadershipImproved RussianIntervention "
                      "PrussianCommandDelays PrussianMobilization ExtendedLength FreeDeploy"),
  };
  for (const CoverageCase& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_THAT(c.mismatches(), IsEmpty());
  }
}

// The slot of a removed corps keeps stale values that the two machines need not agree on.
TEST(RecordCheckSum, InactiveCorpsSumsToZeroWhateverItsFields) {
  TCorps corps;
  FillWithPattern(corps, 7);
  corps.Active = false;
  EXPECT_EQ(RecordCheckSum(corps), 0u);
  std::vector<std::string> nonZero;
  auto visit = [&](const std::string& path, auto& leaf) {
    if (path == "Active") return;
    const auto kept = leaf;
    Change(leaf);
    if (RecordCheckSum(corps) != 0u) nonZero.push_back(path);
    leaf = kept;
  };
  ForEachLeaf(corps, "", visit);
  EXPECT_THAT(nonZero, IsEmpty());
}

struct ExactCase {
  const char* what;
  std::function<std::uint32_t()> sum;
  std::uint32_t expected;
};

template <StoredRecord R>
std::function<std::uint32_t()> SumOf(void (*set)(R&)) {
  return [set] {
    auto record = std::make_unique<R>();
    set(*record);
    return RecordCheckSum(*record);
  };
}

TEST(RecordCheckSum, AddsSignedFieldsSignExtendedAndWrapsAt32Bits) {
  constexpr Integer kMax = std::numeric_limits<Integer>::max();
  const std::vector<ExactCase> cases = {
      {"ground -1 adds all ones", SumOf<TGame>([](TGame& g) { g.Weather.Ground = -1; }),
       0xFFFFFFFFu},
      {"ground -10 and rain", SumOf<TGame>([](TGame& g) {
         g.Weather.Ground = -10;
         g.Weather.Conditions = 2;
       }),
       0xFFFFFFF8u},
      {"a Byte is unsigned", SumOf<TCities>([](TCities& t) { t.VP = 200; }), 200u},
      {"Words are never sign-extended", SumOf<TBrigade>([](TBrigade& b) {
         b.LX = 0xFFFF;
         b.Strngth = 0x8000;
       }),
       0x17FFFu},
      {"army stance is signed", SumOf<TArmy>([](TArmy& a) {
         a.AiStance = -2;
         a.Active = true;
       }),
       0xFFFFFFFFu},
      {"a date adds its four fields; the corps' Active only gates", SumOf<TCorps>([](TCorps& k) {
         k.Active = true;
         k.Actv = true;
         k.ReceivedOrders = {1806, 10, 14, 4};
       }),
       1u + 1806u + 10u + 14u + 4u},
      {"every element of an array", SumOf<TMessenger>([](TMessenger& m) {
         for (Word& d : m.Dvns) d = 96;
         for (Byte& step : m.Route) step = 6;
       }),
       12u * 96u + 5u * 6u},
      {"the sum wraps at 32 bits", SumOf<TVictory>([](TVictory& v) {
         v.DecisiveToWin[1] = kMax;
         v.DecisiveToWin[2] = kMax;
         v.Current = 2;
       }),
       0u},
      {"a negative balance wraps", SumOf<TVictory>([](TVictory& v) {
         v.Current = -1;
         v.Wins[1][2] = 5;
       }),
       4u},
  };
  for (const ExactCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.sum(), c.expected);
  }
}

// Counts the entries of a table whose stored checksum is not their sum.
template <class R, int N>
int StaleEntries(const Table<R, N>& table) {
  int stale = 0;
  for (const R& record : table)
    if (static_cast<std::uint32_t>(record.CheckSum) != RecordCheckSum(record)) ++stale;
  return stale;
}

TEST(UpdateRecordCheckSums, StoresTheSumOfEverySynchronisedRecord) {
  auto game = std::make_unique<TGame>();
  FillWithPattern(*game, 1415);  // stale checksums everywhere, some corps inactive
  UpdateRecordCheckSums(*game);
  EXPECT_EQ(StaleEntries(game->Ldrs), 0);
  EXPECT_EQ(StaleEntries(game->Brgd), 0);
  EXPECT_EQ(StaleEntries(game->CrpsHQ), 0);
  EXPECT_EQ(StaleEntries(game->ArmyHQ), 0);
  EXPECT_EQ(StaleEntries(game->Messenger), 0);
  EXPECT_EQ(StaleEntries(game->Wgns), 0);
  EXPECT_EQ(StaleEntries(game->Cities), 0);
  EXPECT_EQ(StaleEntries(game->Sides), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(game->VPS.CheckSum), RecordCheckSum(game->VPS));
  EXPECT_EQ(StaleEntries(game->GenReports), 0);
  EXPECT_EQ(StaleEntries(game->BtlReports), 0);
  EXPECT_EQ(StaleEntries(game->EnemyReports), 0);
  EXPECT_EQ(StaleEntries(game->CaptReports), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(game->checksum), RecordCheckSum(*game));

  int inactiveCorps = 0;
  for (const TCorps& k : game->CrpsHQ) {
    if (k.Active) continue;
    ++inactiveCorps;
    EXPECT_EQ(k.CheckSum, 0);
  }
  EXPECT_GT(inactiveCorps, 0) << "the fill should leave some corps inactive";
}

}  // namespace
}  // namespace korvane
