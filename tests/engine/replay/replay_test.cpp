// The recorder and the reader together: a game recorded step by step must read back
// exactly, at every moment, and a replay cut or damaged anywhere must read up to its
// last whole entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/live_checks.h"
#include "flow/headless_run.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "replay/reader.h"
#include "replay/recorder.h"
#include "support/memory_sink.h"
#include "state/calendar.h"
#include "state/codes.h"

namespace korvane {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

using testing::MemorySink;

// Takes `room` appends, then fails every one.
class FailingSink : public ReplayRecorder::Sink {
 public:
  explicit FailingSink(int room) : room_(room) {}
  Status Append(ByteView) override {
    if (room_-- > 0) return Status::Ok();
    return Status::Error("the disk is full");
  }

 private:
  int room_;
};

// The introductory scenario, France idle against the computer, recorded into memory.
// `hashes` holds the game's state after every step that wrote an entry, by moment.
struct RecordedGame {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  Bytes file;
  std::map<std::size_t, std::uint64_t> hashes;
  std::uint64_t finalHash = 0;

  explicit RecordedGame(long periods = -1) {
    c->DataDirs = {kData};
    StartChoices choices;
    choices.ScenChoice = kIntroductionChoice;
    choices.SideChoice = kSolitaireFrance;
    EXPECT_TRUE(StartGame(*c, choices));
    c->AutoSave = false;
    ReplayRecorder recorder(std::make_unique<MemorySink>(file));
    std::size_t told = 0;
    recorder.collectLines = [&](ReplayRecorder& to, const Campaign& now) {
      for (; told < ui.messages.size(); ++told) to.Note(now.PlayerSide, ui.messages[told]);
    };
    recorder.Begin(*c, "test");
    hashes[0] = StateHash(*c);
    HeadlessStop stop;
    stop.periods = periods;
    std::size_t entries = recorder.entries();
    RunHeadless(*c, ui, stop, [&](const Campaign& now) {
      // The header is the first entry; each further one is a moment. A step that is no
      // step of the driver (a button of the battle screen) writes none.
      if (recorder.entries() == entries) return;
      entries = recorder.entries();
      hashes[entries - 2] = StateHash(now);
    });
    recorder.Finish(*c);
    finalHash = StateHash(*c);
    EXPECT_TRUE(recorder.status());
    EXPECT_EQ(c->Replay, nullptr);
  }
};

// Where each entry of a replay ends, from the bytes themselves.
std::vector<std::size_t> EntryEnds(const Bytes& file) {
  std::vector<std::size_t> ends;
  std::size_t pos = replay::kFilePrologueSize;
  std::string why;
  while (auto e = replay::UnframeEntry(file, pos, why)) {
    pos = e->next;
    ends.push_back(pos);
  }
  EXPECT_EQ(pos, file.size());
  return ends;
}

TEST(Replay, EveryMomentReadsBackAsTheGameStoodAtThatStep) {
  const RecordedGame game;
  Replay r;
  ASSERT_TRUE(Replay::Parse(game.file, "jena", r));
  EXPECT_EQ(r.warning(), "");
  EXPECT_EQ(r.header().scenarioFile, "Jena");
  EXPECT_TRUE(r.header().human[kFrance]);
  EXPECT_FALSE(r.header().human[kPrussia]);
  ASSERT_GT(r.size(), 100u);
  EXPECT_EQ(r.moment(0).step, replay::StepKind::Start);
  EXPECT_EQ(r.moment(r.size() - 1).step, replay::StepKind::End);
  EXPECT_TRUE(r.moment(r.size() - 1).gameOver);

  // One moment for every step, one for the end, and one for each step run inside another.
  std::size_t inner = 0;
  for (std::size_t i = 0; i < r.size(); ++i) inner += r.moment(i).step == replay::StepKind::Inner;
  EXPECT_GT(inner, 0u);
  EXPECT_EQ(game.hashes.size() + inner, r.size() - 1);
  auto g = std::make_unique<SharedGame>();
  for (const auto& [moment, hash] : game.hashes) {
    ASSERT_LT(moment, r.size());
    ASSERT_TRUE(r.StateAt(moment, *g));
    ASSERT_EQ(StateHash(*g), hash) << "moment " << moment;
  }
  ASSERT_TRUE(r.StateAt(r.size() - 1, *g));
  EXPECT_EQ(StateHash(*g), game.finalHash);
  EXPECT_TRUE(g->Connections == game.c->Connections);

  // What the player was told travels with the moment it was told at.
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < r.size(); ++i)
    for (const replay::ReplayLine& line : r.moment(i).lines) {
      EXPECT_EQ(line.side, kFrance);
      lines.push_back(line.text);
      if (line.text.starts_with("Weather is ")) {
        EXPECT_EQ(r.moment(i).date.Period, kMorning);
      }
    }
  EXPECT_EQ(lines, game.ui.messages);
  EXPECT_FALSE(r.Battles().empty());
}

TEST(Replay, TheMomentAfterNPeriodsIsWhereARunOfNPeriodsStops) {
  const RecordedGame whole;
  Replay r;
  ASSERT_TRUE(Replay::Parse(whole.file, "jena", r));
  for (long periods : {0L, 1L, 3L, 9L, 20L, 500L}) {
    SCOPED_TRACE(periods);
    const RecordedGame part(periods);
    auto g = std::make_unique<SharedGame>();
    ASSERT_TRUE(r.StateAt(r.MomentAfterPeriods(periods), *g));
    EXPECT_EQ(StateHash(*g), part.finalHash);
  }
}

TEST(Replay, ACutFileReadsUpToItsLastWholeEntry) {
  const RecordedGame game(3);
  const std::vector<std::size_t> ends = EntryEnds(game.file);
  ASSERT_GT(ends.size(), 5u);
  // Every byte of the prologue, the header and the first moment; every byte around each
  // entry's end; a spread of cuts inside the rest.
  std::vector<std::size_t> cuts;
  for (std::size_t p = 0; p <= ends[1] + 8; ++p) cuts.push_back(p);
  for (std::size_t end : ends)
    for (std::size_t p = end - 3; p <= end + 3 && p < game.file.size(); ++p) cuts.push_back(p);
  for (std::size_t p = ends[1]; p < game.file.size(); p += 211) cuts.push_back(p);

  for (std::size_t cut : cuts) {
    SCOPED_TRACE(cut);
    const ByteView part = ByteView(game.file).first(cut);
    std::size_t whole = 0;
    while (whole < ends.size() && ends[whole] <= cut) ++whole;
    Replay r;
    const Status s = Replay::Parse(part, "cut", r);
    if (whole < 2) {
      // No header and first moment: nothing to show.
      ASSERT_FALSE(s);
      EXPECT_EQ(s.message().find('\n'), std::string::npos);
      continue;
    }
    ASSERT_TRUE(s) << s.message();
    EXPECT_EQ(r.size(), whole - 1);
    const bool atBoundary = ends[whole - 1] == cut;
    EXPECT_EQ(r.warning().empty(), atBoundary) << r.warning();
  }
}

TEST(Replay, ADamagedEntryEndsTheReplayBeforeIt) {
  const RecordedGame game(3);
  const std::vector<std::size_t> ends = EntryEnds(game.file);
  const std::size_t k = 4;  // entry index; moments 0..k-2 stand before it
  for (std::size_t at : {ends[k - 1] + 2, ends[k - 1] + replay::kFrameHeadSize + 3, ends[k] - 1}) {
    SCOPED_TRACE(at);
    Bytes broken = game.file;
    broken[at] ^= 0x5A;
    Replay r;
    ASSERT_TRUE(Replay::Parse(broken, "broken", r));
    EXPECT_EQ(r.size(), k - 1);
    EXPECT_NE(r.warning().find("damaged at entry " + std::to_string(k + 1)), std::string::npos)
        << r.warning();
  }
}

// Replays already written carry the zlib CRC-32; lengths around the eight-byte steps.
TEST(Replay, EntriesAreCheckedWithTheZlibCrc) {
  const auto crc = [](std::string_view text) {
    return replay::Crc32(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  };
  EXPECT_EQ(crc(""), 0u);
  EXPECT_EQ(crc("a"), 0xE8B7BE43u);
  EXPECT_EQ(crc("12345678"), 0x9AE0DAAFu);
  EXPECT_EQ(crc("123456789"), 0xCBF43926u);
  EXPECT_EQ(crc("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Replay, WhatIsNoReplayIsRefusedInOneLine) {
  const RecordedGame game(1);
  Bytes otherVersion = game.file;
  otherVersion[replay::kFileMagicSize] = 9;
  const Bytes notOne = {'K', 'V', 'R', 'E', 1, 2, 3};
  for (const auto& [bytes, says] :
       {std::pair{notOne, "not a replay"}, std::pair{otherVersion, "format 9"},
        std::pair{Bytes(), "not a replay"}}) {
    Replay r;
    const Status s = Replay::Parse(bytes, "x.kvr", r);
    ASSERT_FALSE(s);
    EXPECT_NE(s.message().find(says), std::string::npos) << s.message();
    EXPECT_EQ(s.message().find('\n'), std::string::npos);
  }
}

TEST(Replay, AFailedWriteStopsTheRecordingAndLeavesTheGameAlone) {
  const RecordedGame recorded(3);
  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  c->DataDirs = {kData};
  StartChoices choices;
  choices.SideChoice = kSolitaireFrance;
  ASSERT_TRUE(StartGame(*c, choices));
  c->AutoSave = false;
  ReplayRecorder recorder(std::make_unique<FailingSink>(10));
  recorder.Begin(*c, "test");
  HeadlessStop stop;
  stop.periods = 3;
  RunHeadless(*c, ui, stop);
  recorder.Finish(*c);
  EXPECT_FALSE(recorder.status());
  EXPECT_NE(recorder.status().message().find("disk is full"), std::string::npos);
  EXPECT_EQ(recorder.entries(), 9u);  // the prologue took the first append
  EXPECT_EQ(StateHash(*c), recorded.finalHash);
}

}  // namespace
}  // namespace korvane
