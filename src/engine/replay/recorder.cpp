#include "replay/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "state/codes.h"
#include "safeguards.h"

namespace korvane {

using namespace replay;

namespace {

class FileSink : public ReplayRecorder::Sink {
 public:
  FileSink(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
  ~FileSink() override {
    if (file_) std::fclose(file_);
  }
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  Status Append(ByteView bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
        std::fflush(file_) != 0)
      return FileFailure(path_, "written", errno);
    return Status::Ok();
  }

 private:
  std::FILE* file_;
  std::filesystem::path path_;
};

std::vector<std::string> OptionNames(const TGame& g) {
  std::vector<std::string> names;
  if (g.FreeDeploy) names.push_back("free-deploy");
  if (g.RussianIntervention) names.push_back("russian");
  if (g.PrussianMobilization) names.push_back("kessel");
  if (g.PrussianCommandDelays) names.push_back("delays");
  if (g.PrussianLeadershipImproved) names.push_back("better-command");
  if (g.ExtendedLength) names.push_back("extended");
  return names;
}

// The first index from `from` on at which the two records' bytes differ, or `size`.
// Eight bytes at a time: most of a changed record is still the same.
std::uint32_t FirstDifference(const std::uint8_t* a, const std::uint8_t* b, std::uint32_t from,
                              std::uint32_t size) {
  for (; from + 8 <= size; from += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + from, 8);
    std::memcpy(&y, b + from, 8);
    if (x != y) break;
  }
  while (from < size && a[from] == b[from]) ++from;
  return from;
}

// Blocks of the shared game compared at once before any run inside them is looked at:
// most steps change a few records, and one comparison a block costs far less than one a
// run.
constexpr std::size_t kBlockBytes = 2048;

}  // namespace

ReplayRecorder::ReplayRecorder(std::unique_ptr<Sink> sink) : sink_(std::move(sink)) {}

ReplayRecorder::~ReplayRecorder() {
  if (attached_ && attached_->Replay == this) attached_->Replay = nullptr;
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::ToFile(const std::filesystem::path& path,
                                                       Status& status) {
#ifdef _WIN32
  std::FILE* file = ::_wfopen(path.c_str(), L"wb");  // Windows paths are wide
#else
  std::FILE* file = std::fopen(path.c_str(), "wb");
#endif
  if (!file) {
    status = FileFailure(path, "created", errno);
    return nullptr;
  }
  status = Status::Ok();
  auto recorder = std::make_unique<ReplayRecorder>(std::make_unique<FileSink>(file, path));
  recorder->path_ = path;
  return recorder;
}

void ReplayRecorder::Begin(Campaign& c, const std::string& programVersion) {
  PayloadWriter prologue;
  for (std::size_t i = 0; i < kFileMagicSize; ++i)
    prologue.U8(static_cast<std::uint8_t>(kFileMagic[i]));
  prologue.U16(kFormatVersion);
  if (Status s = sink_->Append(prologue.bytes); !s) {
    status_ = s;
    return;
  }
  bytes_ += prologue.bytes.size();

  ReplayHeader h;
  h.programVersion = programVersion;
  h.scenarioFile = c.ScenarioFile;
  h.scenarioName = c.Game.ScenarioName.str();
  h.scenarioNbr = c.Game.ScenarioNbr;
  for (Word s = 1; s <= kSides; ++s) {
    h.fog[s] = c.Game.Sides[s].Fog;
    h.human[s] = c.Game.Sides[s].Control;
  }
  h.network = c.Game.Network;
  h.host = c.IsHost;
  h.playerSide = c.PlayerSide;
  h.seed = c.RandSeed;
  h.options = OptionNames(c.Game);
  h.connections.assign(StoredSize<TConnections>(), 0);
  WriteStored(MutableByteView(h.connections), 0, c.Connections);
  PayloadWriter header;
  WriteHeader(h, header);
  recording_ = true;
  Write(EntryKind::Header, header);

  last_ = std::make_unique<SharedGame>();
  attached_ = &c;
  c.Replay = this;
  Record(c, StepKind::Start);
}

void ReplayRecorder::Note(Word side, std::string text) {
  pendingLines_.push_back({side, std::move(text)});
}

MomentInfo ReplayRecorder::Info(const Campaign& c, StepKind step) {
  if (collectLines) collectLines(*this, c);
  MomentInfo m;
  m.step = step;
  m.date = c.Game.Current;
  m.movePulse = c.MovePulse;
  m.mapMode = c.MapMode;
  m.ordersPhase = c.MapMode == kMapOrders || c.Deploying;
  m.gameOver = c.Game.GameOver;
  m.seed = c.RandSeed;
  m.lines = std::move(pendingLines_);
  pendingLines_.clear();
  // The combat phase leaves CurBattle on the battle it has just taken up.
  if (c.MapMode == kMapCombat && c.CurBattle >= 1 && c.CurBattle <= kBattles &&
      c.CurBattle != lastBattle_ && c.BattleList[c.CurBattle].xx != 0) {
    const TBattleList& b = c.BattleList[c.CurBattle];
    m.battles.push_back({b.xx, b.yy, b.btltype});
    lastBattle_ = c.CurBattle;
  }
  if (c.MapMode != kMapCombat) lastBattle_ = 0;
  return m;
}

void ReplayRecorder::Record(const Campaign& c, StepKind step) {
  if (!recording_ || !status_) return;
  // Kept from entry to entry so that its bytes are not allocated anew at every step.
  PayloadWriter& w = payload_;
  w.bytes.clear();
  WriteMomentInfo(Info(c, step), w);

  const SharedGame& now = c;
  if (image_.empty()) {
    WriteImage(now, image_);
    *last_ = now;
    w.Raw(image_);
    Write(EntryKind::Whole, w);
    return;
  }
  const auto& places = UnitPlaces();
  const auto& access = UnitAccesses();
  const auto* nowBase = reinterpret_cast<const unsigned char*>(&now);
  auto* lastBase = reinterpret_cast<unsigned char*>(last_.get());
  // The count goes first and is filled in at the end.
  const std::size_t countAt = w.bytes.size();
  w.U16(0);
  std::uint16_t changed = 0;
  constexpr std::size_t kGameBytes = sizeof(SharedGame);
  constexpr std::size_t kBlocks = (kGameBytes + kBlockBytes - 1) / kBlockBytes;
  dirty_.assign(kBlocks, 0);
  for (std::size_t b = 0; b < kBlocks; ++b) {
    const std::size_t at = b * kBlockBytes;
    const std::size_t n = std::min(kBlockBytes, kGameBytes - at);
    dirty_[b] = std::memcmp(nowBase + at, lastBase + at, n) != 0;
  }
  for (const UnitRun& run : UnitRuns()) {
    const auto from = static_cast<std::size_t>(run.memory);
    bool touched = false;
    for (std::size_t b = from / kBlockBytes; b <= (from + run.memoryBytes - 1) / kBlockBytes; ++b)
      touched = touched || dirty_[b] != 0;
    if (!touched) continue;
    if (std::memcmp(nowBase + run.memory, lastBase + run.memory, run.memoryBytes) == 0) continue;
    for (std::size_t u = run.first; u < run.first + run.count; ++u) {
      const UnitAccess& a = access[u];
      const unsigned char* record = nowBase + a.memory;
      unsigned char* kept = lastBase + a.memory;
      // Equal bytes are equal records; unequal bytes may differ only in padding.
      if (std::memcmp(record, kept, a.memoryBytes) == 0) continue;
      if (a.same(record, kept)) {
        // Only padding differs: take the new bytes so the next step passes it at once.
        a.copy(record, kept);
        continue;
      }
      const UnitPlace& p = places[u];
      scratch_.resize(p.size);
      a.write(record, scratch_.data(), p.size);
      a.copy(record, kept);
      std::uint8_t* old = image_.data() + p.offset;
      // The runs of changed bytes; runs closer than a run's own header are joined.
      const std::size_t unitAt = w.bytes.size();
      w.U16(static_cast<std::uint16_t>(u));
      const std::size_t runsAt = w.bytes.size();
      w.U16(0);
      std::uint16_t runs = 0;
      for (std::uint32_t i = FirstDifference(scratch_.data(), old, 0, p.size); i < p.size;
           i = FirstDifference(scratch_.data(), old, i, p.size)) {
        std::uint32_t end = i + 1;
        for (std::uint32_t same = 0; end < p.size && same < 4; ++end)
          same = scratch_[end] == old[end] ? same + 1 : 0;
        while (end > i + 1 && scratch_[end - 1] == old[end - 1]) --end;
        w.U16(static_cast<std::uint16_t>(i));
        w.U16(static_cast<std::uint16_t>(end - i));
        w.bytes.insert(w.bytes.end(), scratch_.begin() + i, scratch_.begin() + end);
        std::copy(scratch_.begin() + i, scratch_.begin() + end, old + i);
        ++runs;
        i = end;
      }
      if (runs == 0) {
        // Only bytes the stored form does not keep changed.
        w.bytes.resize(unitAt);
        continue;
      }
      w.bytes[runsAt] = static_cast<std::uint8_t>(runs & 0xFF);
      w.bytes[runsAt + 1] = static_cast<std::uint8_t>(runs >> 8);
      ++changed;
    }
  }
  w.bytes[countAt] = static_cast<std::uint8_t>(changed & 0xFF);
  w.bytes[countAt + 1] = static_cast<std::uint8_t>(changed >> 8);
  Write(EntryKind::Changes, w);
}

void ReplayRecorder::Finish(Campaign& c) {
  if (recording_) Record(c, StepKind::End);
  recording_ = false;
  if (c.Replay == this) c.Replay = nullptr;
  attached_ = nullptr;
}

void ReplayRecorder::Detach(Campaign& c) {
  recording_ = false;
  if (c.Replay == this) c.Replay = nullptr;
  attached_ = nullptr;
}

void ReplayRecorder::Write(EntryKind kind, const PayloadWriter& payload) {
  const Bytes framed = FrameEntry(kind, payload.bytes);
  if (framed.empty()) {
    status_ = Status::Error("a replay entry could not be compressed");
    return;
  }
  if (Status s = sink_->Append(framed); !s) {
    status_ = s;
    return;
  }
  ++entries_;
  bytes_ += framed.size();
}

void RecordStepEnd(const Campaign& c, bool outermost) {
  if (!c.Replay) return;
  c.Replay->Record(c, outermost ? StepKind::Step : StepKind::Inner);
}

void RecordRoundEnd(const Campaign& c) {
  if (c.Replay) c.Replay->Record(c, StepKind::Round);
}

}  // namespace korvane
