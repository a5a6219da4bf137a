// Every stored record's field list must tile its byte size exactly: offsets start at 0,
// each field begins where the one before ends, and the last ends at the record's size.
// A typo in one offset would otherwise silently shift every field after it on disk.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "files/byte_layout.h"
#include "state/battle_record.h"
#include "state/history_record.h"
#include "state/map_records.h"
#include "state/records.h"

namespace korvane {
namespace {

template <StoredRecord T>
std::string LayoutProblem() {
  static const T shape{};
  std::size_t expected = 0;
  std::string problem;
  Fields(shape, [&](const char* name, const auto& member, std::size_t offset, auto...) {
    using M = std::remove_cvref_t<decltype(member)>;
    if (problem.empty() && offset != expected)
      problem = std::string(T::kName) + "." + name + " at " + std::to_string(offset) +
                ", expected " + std::to_string(expected);
    expected = offset + StoredSize<M>();
  });
  if (problem.empty() && expected != T::kBytes)
    problem = std::string(T::kName) + " ends at " + std::to_string(expected) + ", size is " +
              std::to_string(T::kBytes);
  return problem;
}

template <class... T>
void ExpectContiguous() {
  for (const std::string& problem : {LayoutProblem<T>()...}) EXPECT_EQ(problem, "");
}

TEST(RecordLayout, FieldsTileEveryRecord) {
  ExpectContiguous<TDate, TWeather, TPlayer, TCities, TLeaders, TArmy, TCorps, TBrigade,
                   TSupplyWagon, TMessenger, TGeneralReports, TBattleReports, TEnemyReports,
                   TCaptureReports, TVictory, TGame, TerrainMap, TConnect, TBattleList,
                   TGameSituation, TCityAI, TFrenchPersonality, TPrussianPersonality, TAI>();
}

TEST(RecordLayout, FileBlockSizes) {
  EXPECT_EQ(StoredSize<TGame>(), 158702u);
  EXPECT_EQ(StoredSize<TMap>(), 68800u);
  EXPECT_EQ(StoredSize<TConnections>(), 12000u);
  EXPECT_EQ(StoredSize<TBattleList>(), 118u);
  EXPECT_EQ(StoredSize<TAI>(), 273124u);
}

}  // namespace
}  // namespace korvane
