#include "replay/reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "flow/headless_run.h"
#include "state/codes.h"
#include "safeguards.h"

namespace korvane {

using namespace replay;

namespace {

constexpr std::size_t kLargestReplay = 256u << 20;
// A moment's changes are applied from the last image at most this many moments back;
// opening keeps an image of its own where the file has none for longer.
constexpr std::size_t kCheckpointEvery = 32;

}  // namespace

Status Replay::Open(const std::filesystem::path& path, Replay& out) {
  FileBytes file;
  if (Status s = ReadFileBytes(path, kLargestReplay, file); !s) return s;
  if (file.truncated) return Status::Error(path.string() + ": too large to be a replay");
  return Parse(file.bytes, path.string(), out);
}

Status Replay::Parse(ByteView bytes, const std::string& name, Replay& out) {
  out = Replay();
  const Status notReplay = Status::Error(name + ": not a replay of this game");
  if (bytes.size() < kFilePrologueSize ||
      std::memcmp(bytes.data(), kFileMagic, kFileMagicSize) != 0)
    return notReplay;
  const std::uint16_t version =
      static_cast<std::uint16_t>(bytes[kFileMagicSize] | (bytes[kFileMagicSize + 1] << 8));
  if (version != kFormatVersion)
    return Status::Error(name + ": a replay of format " + std::to_string(version) +
                         ", which this version cannot read");

  std::string why;
  std::size_t pos = kFilePrologueSize;
  std::optional<FramedEntry> first = UnframeEntry(bytes, pos, why);
  if (!first || first->kind != EntryKind::Header)
    return Status::Error(name + ": the replay's header is " + (first ? "missing" : why));
  PayloadReader hr(first->payload);
  if (!ReadHeader(hr, out.header_)) return Status::Error(name + ": the replay's header is damaged");
  pos = first->next;

  Bytes image;
  for (std::size_t entry = 2;; ++entry) {
    if (pos == bytes.size()) break;
    std::optional<FramedEntry> e = UnframeEntry(bytes, pos, why);
    Stored m;
    bool sound = e && e->kind != EntryKind::Header;
    if (sound) {
      PayloadReader r(e->payload);
      sound = ReadMomentInfo(r, m.info);
      const ByteView body = r.Rest();
      if (sound && e->kind == EntryKind::Whole) {
        sound = body.size() == ImageBytes();
        if (sound) {
          image.assign(body.begin(), body.end());
          out.checkpoints_.push_back({out.moments_.size(), image});
        }
      } else if (sound) {
        // Changes need an image to apply to, and must name only records of the image.
        sound = !image.empty() && replay::ApplyChanges(body, image);
        if (sound) {
          m.changes.assign(body.begin(), body.end());
          if (out.moments_.size() - out.checkpoints_.back().moment >= kCheckpointEvery)
            out.checkpoints_.push_back({out.moments_.size(), image});
        }
      }
    }
    if (!sound) {
      if (out.moments_.empty())
        return Status::Error(name + ": the replay holds no whole moment of the game");
      out.warning_ = name + ": the replay is " + (e ? std::string("damaged") : why) + " at entry " +
                     std::to_string(entry) + "; read up to the moment before (" +
                     std::to_string(out.moments_.size()) + " moments)";
      break;
    }
    m.checkpoint = out.checkpoints_.size() - 1;
    out.moments_.push_back(std::move(m));
    pos = e->next;
  }
  if (out.moments_.empty())
    return Status::Error(name + ": the replay holds no whole moment of the game");
  return Status::Ok();
}

Status Replay::StateAt(std::size_t i, SharedGame& out) const {
  if (i >= moments_.size()) return Status::Error("no such moment in the replay");
  const Checkpoint& from = checkpoints_[moments_[i].checkpoint];
  Bytes image = from.image;
  for (std::size_t k = from.moment + 1; k <= i; ++k)
    if (!moments_[k].changes.empty()) (void)replay::ApplyChanges(moments_[k].changes, image);
  if (Status s = ReadImage(image, out); !s) return s;
  return ParseBlock(header_.connections, "connections", "Connections", out.Connections);
}

std::size_t Replay::MomentAfterPeriods(long periods) const {
  const long start = PeriodIndex(moments_.front().info.date);
  for (std::size_t i = 0; i < moments_.size(); ++i) {
    const MomentInfo& m = moments_[i].info;
    if (m.step == StepKind::Inner || m.step == StepKind::Round) continue;
    if (m.gameOver) return i;
    if (periods == 0 ? m.ordersPhase : PeriodIndex(m.date) - start >= periods) return i;
  }
  return moments_.size() - 1;
}

std::optional<std::size_t> Replay::FirstMomentOn(const TDate& day) const {
  for (std::size_t i = 0; i < moments_.size(); ++i) {
    const TDate& d = moments_[i].info.date;
    if (d.Year == day.Year && d.Month == day.Month && d.Day == day.Day) return i;
  }
  return std::nullopt;
}

std::vector<ReplayBattleResult> Replay::Battles() const {
  std::vector<ReplayBattleResult> out;
  // The wins of both sides at each battle moment, read from the victory record.
  auto winsAt = [this](std::size_t i, Table<int, kSides>& wins) {
    auto g = std::make_unique<SharedGame>();
    if (!StateAt(i, *g)) return false;
    for (Word s = 1; s <= kSides; ++s) wins[s] = g->Game.VPS.Wins[1][s];
    return true;
  };
  for (std::size_t i = 0; i < moments_.size(); ++i)
    for (const ReplayBattle& b : moments_[i].info.battles)
      out.push_back({i, b, moments_[i].info.date, 0});
  for (std::size_t k = 0; k < out.size(); ++k) {
    // From just before the combat phase took it up to just before the next one was.
    const std::size_t from = out[k].moment == 0 ? 0 : out[k].moment - 1;
    const std::size_t until =
        k + 1 < out.size() ? std::max(out[k + 1].moment - 1, out[k].moment) : moments_.size() - 1;
    Table<int, kSides> before{}, after{};
    if (!winsAt(from, before) || !winsAt(until, after)) continue;
    const int fr = after[kFrance] - before[kFrance];
    const int pr = after[kPrussia] - before[kPrussia];
    out[k].winner = fr > pr ? kFrance : pr > fr ? kPrussia : Word{0};
  }
  return out;
}

}  // namespace korvane
