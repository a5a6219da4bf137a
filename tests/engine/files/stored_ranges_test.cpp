// Every state that loads saves one that loads: the load checks give a range to every
// field a rule stores from, and the rules that store from outside values keep the result
// in range. The probe's two cases, then campaigns whose files were mutated at random
// within those ranges, saved and loaded again after every period.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "files/game_files.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "movement/route.h"
#include "state/calendar.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using korvane::testing::TempDir;

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

fs::path Shipped(const std::string& name) {
  return fs::path(KORVANE_BUILD_DATA_DIR) / name;
}

// What a save of the campaign as it stands would say at its next load; empty when it loads.
std::string SaveProblem(const Campaign& c) {
  Bytes game(StoredSize<TGame>());
  WriteStored(MutableByteView(game), 0, c.Game);
  auto back = std::make_unique<TGame>();
  if (Status s = ParseGameRecord(ByteView(game), "save.ADX", *back); !s) return s.message();
  Bytes map(StoredSize<TMap>());
  WriteStored(MutableByteView(map), 0, c.Map);
  auto mapBack = std::make_unique<TMap>();
  if (Status s = ParseBlock(ByteView(map), "save.AMX", "Map", *mapBack); !s) return s.message();
  return {};
}

void PutValue(Bytes& bytes, const detail::StoredCheck& check, int value) {
  switch (check.kind) {
    case detail::CheckKind::Word:
      bytes[check.offset + 1] = static_cast<std::uint8_t>(value >> 8);
      [[fallthrough]];
    case detail::CheckKind::Boolean:
    case detail::CheckKind::Byte:
    case detail::CheckKind::SignedByte:
      bytes[check.offset] = static_cast<std::uint8_t>(value);
      break;
    case detail::CheckKind::Integer:
      for (int i = 0; i < 4; ++i)
        bytes[check.offset + i] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
      break;
    case detail::CheckKind::ShortString:
      break;
  }
}

TEST(StoredRanges, TheProbesCasesNeitherLoadNorArise) {
  // A messenger carrying stance 65535 would have become a corps stance of 255.
  Bytes record = ReadBytes(Shipped("Jena.ADX"));
  auto game = std::make_unique<TGame>();
  ASSERT_TRUE(ParseGameRecord(ByteView(record), "Jena.ADX", *game).ok());
  game->Messenger[7].NewStance = 65535;
  Bytes bad(StoredSize<TGame>());
  WriteStored(MutableByteView(bad), 0, *game);
  EXPECT_EQ(ParseGameRecord(ByteView(bad), "Jena.ADX", *game).message(),
            "Jena.ADX: Messenger[7].NewStance is 65535, outside 0..4");

  // A trail that starts in the map's corner and whose first step leaves the map loads (each
  // of its values is in range), and marching on must not carry its start off the map.
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  ASSERT_TRUE(ParseGameRecord(ByteView(record), "Jena.ADX", c->Game).ok());
  ASSERT_TRUE(ParseBlock(ByteView(ReadBytes(Shipped("Jena.AMX"))), "Jena.AMX", "Map", c->Map).ok());
  const struct {
    Word x, y;
    Byte firstStep;
  } corners[] = {{1, 1, 1}, {1, 1, 6}, {43, 32, 4}, {43, 1, 2}, {1, 32, 5}};
  for (const auto& k : corners) {
    SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y) + " dir " +
                 std::to_string(k.firstStep));
    TBrigade& b = c->Game.Brgd[1];
    b.MarchedX = k.x;
    b.MarchedY = k.y;
    for (int i = 1; i <= 10; ++i) b.RouteMarched[i] = k.firstStep;
    ASSERT_EQ(SaveProblem(*c), "");
    // One step on the map from wherever the division stands.
    for (Word dir = 1; dir <= 6; ++dir) {
      if (CarryOutMovement(*c, b.Side, 1, kMoverDivision, false, dir, Hex{b.LX, b.LY}).Moved) {
        break;
      }
    }
    EXPECT_GE(b.MarchedX, 1);
    EXPECT_LE(b.MarchedX, kMapColumns);
    EXPECT_GE(b.MarchedY, 1);
    EXPECT_LE(b.MarchedY, kMapRows);
    EXPECT_EQ(SaveProblem(*c), "");
  }
}

// Campaigns from files mutated at random (every value inside the range its load check
// allows), played by the computer on both sides: after every period the state saves to a
// pair that loads.
TEST(StoredRanges, MutatedCampaignsSaveAfterEveryPeriodWhatLoads) {
  const detail::CheckPlan& plan = detail::PlanOf<TGame>();
  std::uint32_t dice = 20061014;
  auto roll = [&](std::uint32_t n) {
    dice = dice * 1664525u + 1013904223u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(dice) * n) >> 32);
  };
  for (int mutant = 1; mutant <= 6; ++mutant) {
    SCOPED_TRACE("mutant " + std::to_string(mutant));
    TempDir dir;
    Bytes record = ReadBytes(Shipped("Jena.ADX"));
    std::string changed;
    for (int m = 0; m < 60; ++m) {
      const std::size_t i = roll(static_cast<std::uint32_t>(plan.checks.size()));
      const detail::StoredCheck& check = plan.checks[i];
      const std::string& name = plan.names[i];
      // Names and dates have meaning checks of their own; they are not what this is about.
      if (check.kind == detail::CheckKind::ShortString || name.starts_with("Start") ||
          name.starts_with("Current") || name.starts_with("Conclude"))
        continue;
      const int value = check.lo + static_cast<int>(roll(static_cast<std::uint32_t>(
                                       static_cast<std::int64_t>(check.hi) - check.lo + 1)));
      PutValue(record, check, value);
      changed += " " + name + "=" + std::to_string(value);
    }
    SCOPED_TRACE(changed);
    WriteBytes(dir / "Mutant.ADX", record);
    fs::copy_file(Shipped("Jena.AMX"), dir / "Mutant.AMX");
    fs::copy_file(Shipped("cnxn.ACX"), dir / "cnxn.ACX");

    HeadlessFrontend ui;
    auto c = std::make_unique<Campaign>(ui);
    c->DataDirs = {dir.path()};
    c->RandSeed = static_cast<std::uint32_t>(mutant);
    StartChoices choices;
    choices.ScenChoice = kEditedGameChoice;
    choices.ChosenFile = dir / "Mutant.ADX";
    ASSERT_TRUE(LoadStartChoice(*c, choices).ok());
    ASSERT_TRUE(CompleteSetUp(*c, choices).ok());
    c->Game.Sides[kFrance].Control = false;
    c->Game.Sides[kPrussia].Control = false;
    FinishMainWindowCreate(*c);
    c->AutoSave = false;
    FirstDisplay(*c);
    std::string first;
    long period = -1;
    HeadlessStop stop;
    stop.periods = 40;
    RunHeadless(*c, ui, stop, [&](const Campaign& now) {
      const long p = PeriodIndex(now.Game.Current);
      if (p == period || !first.empty()) return;
      period = p;
      first = SaveProblem(now);
      if (!first.empty()) first = DateToText(now.Game.Current) + ": " + first;
    });
    EXPECT_EQ(first, "");
  }
}

}  // namespace
}  // namespace korvane
