// korvane-tool history: a history file in words, damaged files refused, and the reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "files/byte_layout.h"
#include "state/history_record.h"
#include "support/temp_dir.h"
#include "support/tool_run.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

using testing::RunTool;
using testing::TempDir;
using testing::ToolRun;

// Serialises the whole record, then writes all but the last cut bytes, so one helper makes both
// good and truncated files. cut must not exceed the stored size: the subtraction is unsigned and
// would wrap. The stream closes on return, so the tool run that follows finds the bytes on disk.
void WriteHistory(const fs::path& path, const TAI& ai, std::size_t cut = 0) {
  Bytes bytes(StoredSize<TAI>());
  WriteStored(MutableByteView(bytes), 0, ai);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size() - cut));
}

TEST(HistoryCommand, TellsTheGamesAndThePersonalities) {
  TempDir dir;
  auto ai = std::make_unique<TAI>();
  ai->CurGameNbr = 2;
  // Two slots filled out of 16 leave the 14 empty ones expected below. They also supply the counts
  // of recorded games: slot 1 names personality 3 and slot 2 personality 1, one game each.
  ai->GameSits[1] = {true, 3, 8, 0};
  ai->GameSits[2] = {false, 1, 5, 0};
  ai->FrenchPersonality[3].Strat = 2;
  ai->FrenchPersonality[3].AttackConc = {true, false, true};
  // The mix of negative, zero and two-digit levels checks the sign and that each stage lands in
  // its own column.
  ai->FrenchPersonality[3].AttackConcLevel = {-7, 0, 12};
  ai->PrussianPersonality[1].Satisfaction = {4, 5, -6};
  WriteHistory(dir / "JenaF.his", *ai);

  const ToolRun run = RunTool(dir.path(), "history JenaF.his");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line : {
           "slot of the last game begun: 2",
           "  slot  1: personality 3, 8 days, completed\n",
           "  slot  2: personality 1, 5 days, not completed\n",
           "  14 empty slots\n",
           "  personality 3: stage 2, 1 recorded games played with it\n",
           "  personality 1: stage 0 (no game in progress), 1 recorded games played with it\n",
       })
    EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
  // One line a field, stages 1..3; the French block comes before the Prussian one.
  const std::size_t prussian = run.out.find("Prussian personalities");
  // Must stop here if the heading is missing: with npos the first substr would take the whole
  // output as French and the second would throw.
  ASSERT_NE(prussian, std::string::npos);
  const std::string french = run.out.substr(0, prussian);
  // The newlines at both ends pin a whole line, and the space required after the name keeps
  // AttackConcLevel from matching.
  EXPECT_TRUE(std::regex_search(french, std::regex("\n +AttackConc +yes +no +yes\n"))) << french;
  EXPECT_TRUE(std::regex_search(french, std::regex("\n +AttackConcLevel +-7 +0 +12\n"))) << french;
  EXPECT_TRUE(
      std::regex_search(run.out.substr(prussian), std::regex("\n +Satisfaction +4 +5 +-6\n")))
      << run.out;

  // A file without its last byte is one the game reads; so does the tool.
  WriteHistory(dir / "short.his", *ai, 1);
  EXPECT_EQ(RunTool(dir.path(), "history short.his").status, 0);
}

TEST(HistoryCommand, RefusesADamagedFileSayingWhatIsWrong) {
  TempDir dir;
  auto ai = std::make_unique<TAI>();
  // 273,124 bytes less 1,000 gives the 272,124 in the message.
  WriteHistory(dir / "cut.his", *ai, 1000);
  ai->GameSits[4].Personality = 9;
  WriteHistory(dir / "odd.his", *ai);
  // Undone before the next file is written, so that side.his holds one fault only and its message
  // cannot be about slot 4.
  ai->GameSits[4].Personality = 0;
  ai->CityH[2][3][40].Side = 7;
  WriteHistory(dir / "side.his", *ai);

  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"cut.his", "cut.his: 272,124 bytes, expected 273,124 bytes (a history file)"},
      {"odd.his", "odd.his: slot 4: personality 9, not 0..3"},
      {"side.his", "side.his: slot 2: day 3, town 40 held by side 7, not 0..2"},
      {"missing.his", "missing.his: cannot be opened"},
  };
  for (const Case& k : cases) {
    const ToolRun run = RunTool(dir.path(), std::string("history ") + k.file);
    EXPECT_EQ(run.status, 1) << k.file;
    EXPECT_EQ(run.out, "") << k.file;
    // rfind from position 0 matches only at the start, so the message has to open the error
    // output.
    EXPECT_EQ(run.err.rfind(k.message, 0), 0u) << run.err;
  }
  const ToolRun damaged = RunTool(dir.path(), "history odd.his");
  EXPECT_NE(damaged.err.find("the file is damaged, 'korvane-tool history odd.his --reset'"),
            std::string::npos)
      << damaged.err;
  // Leaving out the file is wrong usage, status 2, as against 1 for a file that cannot be used.
  EXPECT_EQ(RunTool(dir.path(), "history").status, 2);
}

TEST(HistoryCommand, ResetGivesBackTheShippedFile) {
  TempDir dir;
  const fs::path built(KORVANE_BUILD_DATA_DIR);
  fs::copy_file(built / "JenaC.his", dir / "JenaC.his");
  {
    std::ofstream spoil(dir / "JenaC.his", std::ios::binary | std::ios::in);
    spoil.write("\x05\x00\x01", 3);
  }
  ASSERT_NE(testing::ReadAll(dir / "JenaC.his"), testing::ReadAll(built / "JenaC.his"));

  const ToolRun reset =
      RunTool(dir.path(), "history JenaC.his --reset --shipped " + testing::Quoted(built));
  ASSERT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(testing::ReadAll(dir / "JenaC.his"), testing::ReadAll(built / "JenaC.his"));
  // The tool finds the build's data folder by itself too.
  fs::resize_file(dir / "JenaC.his", 10);
  ASSERT_EQ(RunTool(dir.path(), "history JenaC.his --reset").status, 0);
  EXPECT_EQ(testing::ReadAll(dir / "JenaC.his"), testing::ReadAll(built / "JenaC.his"));

  // Only a history is replaced: a scenario of the same name as a shipped one stays as the
  // player edited it, and is not called a damaged history either.
  fs::copy_file(built / "Jena.ADX", dir / "Jena.ADX");
  fs::resize_file(dir / "Jena.ADX", 100);
  for (const char* args : {"history Jena.ADX --reset", "history Jena.ADX"}) {
    const ToolRun run = RunTool(dir.path(), args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(run.err,
              "Jena.ADX: not a history file (a history is named <scenario>F.his or "
              "<scenario>C.his)\n")
        << args;
  }
  EXPECT_EQ(fs::file_size(dir / "Jena.ADX"), 100u);
  EXPECT_EQ(RunTool(dir.path(), "history JenaC.his --reset --reset").status, 2);

  const ToolRun none =
      RunTool(dir.path(), "history Other.his --reset --shipped " + testing::Quoted(built));
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("Other.his: no shipped history of that name"), std::string::npos)
      << none.err;
}

}  // namespace
}  // namespace korvane
