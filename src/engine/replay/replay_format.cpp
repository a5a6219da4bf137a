#include "replay/replay_format.h"

#include <zstd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

#include "safeguards.h"

namespace korvane::replay {

namespace {

struct UnitPlan {
  std::vector<UnitPlace> places;
  std::vector<UnitAccess> access;
  std::vector<UnitRun> runs;
};

// Units per run: small enough that a change in one record leaves most of the table to
// be passed over at once.
constexpr std::size_t kUnitsPerRun = 16;

template <class M>
UnitAccess AccessFor(std::ptrdiff_t memory) {
  UnitAccess a;
  a.memory = memory;
  a.memoryBytes = sizeof(M);
  a.same = [](const void* x, const void* y) {
    return *static_cast<const M*>(x) == *static_cast<const M*>(y);
  };
  a.write = [](const void* record, std::uint8_t* out, std::size_t size) {
    WriteStored(MutableByteView(out, size), 0, *static_cast<const M*>(record));
  };
  // Copied byte for byte, padding and all, so that the copy compares equal as bytes.
  static_assert(std::is_trivially_copyable_v<M>);
  a.copy = [](const void* from, void* to) { std::memcpy(to, from, sizeof(M)); };
  return a;
}

template <class M>
void AddUnit(UnitPlan& plan, const SharedGame& shape, const M& member, std::size_t offset) {
  const auto* base = reinterpret_cast<const unsigned char*>(&shape);
  const auto memory = reinterpret_cast<const unsigned char*>(&member) - base;
  plan.places.push_back(
      {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(StoredSize<M>())});
  plan.access.push_back(AccessFor<M>(memory));
}

// A table of records gives one unit per entry; any other field is a unit of its own.
template <class M>
void AddField(UnitPlan& plan, const SharedGame& shape, const M& member, std::size_t offset) {
  if constexpr (IsArr<M>::value) {
    using E = typename M::value_type;
    if constexpr (StoredRecord<E>) {
      std::size_t at = offset;
      for (const E& item : member) {
        AddUnit(plan, shape, item, at);
        at += StoredSize<E>();
      }
      return;
    }
  }
  AddUnit(plan, shape, member, offset);
}

const UnitPlan& Plan() {
  static const UnitPlan plan = [] {
    UnitPlan p;
    const auto shape = std::make_unique<SharedGame>();
    Fields(shape->Game, [&](const char*, const auto& member, std::size_t offset, auto...) {
      AddField(p, *shape, member, offset);
    });
    std::size_t at = StoredSize<TGame>();
    for (const auto& column : shape->Map)
      for (const TerrainMap& cell : column) {
        AddUnit(p, *shape, cell, at);
        at += StoredSize<TerrainMap>();
      }
    for (std::size_t u = 0; u < p.access.size(); ++u) {
      const UnitAccess& a = p.access[u];
      if (!p.runs.empty()) {
        UnitRun& run = p.runs.back();
        if (run.count < kUnitsPerRun &&
            run.memory + static_cast<std::ptrdiff_t>(run.memoryBytes) == a.memory) {
          ++run.count;
          run.memoryBytes += a.memoryBytes;
          continue;
        }
      }
      p.runs.push_back({u, 1, a.memory, a.memoryBytes});
    }
    return p;
  }();
  return plan;
}

void PutU32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(ByteView in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return v;
}

constexpr std::array<std::uint8_t, 4> kFrameMark = {'K', 'V', 'R', 'E'};

}  // namespace

bool ApplyChanges(ByteView changes, Bytes& image) {
  PayloadReader r(changes);
  const auto& places = UnitPlaces();
  std::uint16_t count = 0;
  if (!r.U16(count)) return false;
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint16_t unit = 0, runs = 0;
    if (!r.U16(unit) || unit >= places.size() || !r.U16(runs)) return false;
    const UnitPlace& place = places[unit];
    for (std::uint16_t k = 0; k < runs; ++k) {
      std::uint16_t start = 0, length = 0;
      ByteView bytes;
      if (!r.U16(start) || !r.U16(length) || length == 0 ||
          std::size_t{start} + length > place.size || !r.Raw(length, bytes))
        return false;
      std::copy(bytes.begin(), bytes.end(), image.begin() + place.offset + start);
    }
  }
  return r.AtEnd();
}

std::size_t ImageBytes() {
  return StoredSize<TGame>() + StoredSize<TMap>();
}

const std::vector<UnitPlace>& UnitPlaces() {
  return Plan().places;
}

const std::vector<UnitAccess>& UnitAccesses() {
  return Plan().access;
}

const std::vector<UnitRun>& UnitRuns() {
  return Plan().runs;
}

void WriteImage(const SharedGame& g, Bytes& image) {
  image.assign(ImageBytes(), 0);
  WriteStored(MutableByteView(image), 0, g.Game);
  WriteStored(MutableByteView(image), StoredSize<TGame>(), g.Map);
}

Status ReadImage(ByteView image, SharedGame& g) {
  if (image.size() != ImageBytes()) return Status::Error("a moment of the wrong size");
  if (Status s = ParseBlock(image.first(StoredSize<TGame>()), "game", "Game", g.Game); !s) return s;
  return ParseBlock(image.subspan(StoredSize<TGame>()), "map", "Map", g.Map);
}

void PayloadWriter::U32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PayloadWriter::Text(const std::string& s) {
  U32(static_cast<std::uint32_t>(s.size()));
  bytes.insert(bytes.end(), s.begin(), s.end());
}

bool PayloadReader::U8(std::uint8_t& v) {
  if (pos_ >= bytes_.size()) return false;
  v = bytes_[pos_++];
  return true;
}

bool PayloadReader::U16(std::uint16_t& v) {
  std::uint8_t lo = 0, hi = 0;
  if (!U8(lo) || !U8(hi)) return false;
  v = static_cast<std::uint16_t>(lo | (hi << 8));
  return true;
}

bool PayloadReader::U32(std::uint32_t& v) {
  if (bytes_.size() - pos_ < 4) return false;
  v = GetU32(bytes_, pos_);
  pos_ += 4;
  return true;
}

bool PayloadReader::Text(std::string& s, std::size_t limit) {
  std::uint32_t n = 0;
  if (!U32(n) || n > limit || bytes_.size() - pos_ < n) return false;
  s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  return true;
}

bool PayloadReader::Raw(std::size_t n, ByteView& v) {
  if (bytes_.size() - pos_ < n) return false;
  v = bytes_.subspan(pos_, n);
  pos_ += n;
  return true;
}

void WriteHeader(const ReplayHeader& h, PayloadWriter& w) {
  w.Text(h.programVersion);
  w.Text(h.scenarioFile);
  w.Text(h.scenarioName);
  w.U16(h.scenarioNbr);
  for (Word s = 1; s <= kSides; ++s) {
    w.U16(h.fog[s]);
    w.U8(h.human[s] ? 1 : 0);
  }
  w.U8(h.network ? 1 : 0);
  w.U8(h.host ? 1 : 0);
  w.U16(h.playerSide);
  w.U32(h.seed);
  w.U16(static_cast<std::uint16_t>(h.options.size()));
  for (const std::string& o : h.options) w.Text(o);
  w.U32(static_cast<std::uint32_t>(h.connections.size()));
  w.Raw(h.connections);
}

bool ReadHeader(PayloadReader& r, ReplayHeader& h) {
  std::uint8_t b = 0;
  if (!r.Text(h.programVersion, 64) || !r.Text(h.scenarioFile, 4096) ||
      !r.Text(h.scenarioName, 256) || !r.U16(h.scenarioNbr))
    return false;
  for (Word s = 1; s <= kSides; ++s) {
    if (!r.U16(h.fog[s]) || !r.U8(b) || b > 1) return false;
    h.human[s] = b != 0;
  }
  if (!r.U8(b) || b > 1) return false;
  h.network = b != 0;
  if (!r.U8(b) || b > 1) return false;
  h.host = b != 0;
  std::uint16_t count = 0;
  if (!r.U16(h.playerSide) || h.playerSide > kSides || !r.U32(h.seed) || !r.U16(count) ||
      count > 16)
    return false;
  h.options.assign(count, {});
  for (std::string& o : h.options)
    if (!r.Text(o, 64)) return false;
  std::uint32_t links = 0;
  ByteView bytes;
  if (!r.U32(links) || links != StoredSize<TConnections>() || !r.Raw(links, bytes)) return false;
  h.connections.assign(bytes.begin(), bytes.end());
  return r.AtEnd();
}

void WriteMomentInfo(const MomentInfo& m, PayloadWriter& w) {
  w.U8(static_cast<std::uint8_t>(m.step));
  w.U16(m.date.Year);
  w.U8(m.date.Month);
  w.U8(m.date.Day);
  w.U8(m.date.Period);
  w.U16(m.movePulse);
  w.U16(m.mapMode);
  w.U8(static_cast<std::uint8_t>((m.ordersPhase ? 1 : 0) | (m.gameOver ? 2 : 0)));
  w.U32(m.seed);
  w.U16(static_cast<std::uint16_t>(m.lines.size()));
  for (const ReplayLine& line : m.lines) {
    w.U8(static_cast<std::uint8_t>(line.side));
    w.Text(line.text);
  }
  w.U8(static_cast<std::uint8_t>(m.battles.size()));
  for (const ReplayBattle& b : m.battles) {
    w.U8(static_cast<std::uint8_t>(b.x));
    w.U8(static_cast<std::uint8_t>(b.y));
    w.U8(static_cast<std::uint8_t>(b.kind));
  }
}

bool ReadMomentInfo(PayloadReader& r, MomentInfo& m) {
  std::uint8_t b = 0, flags = 0;
  if (!r.U8(b) || b > static_cast<std::uint8_t>(StepKind::Round)) return false;
  m.step = static_cast<StepKind>(b);
  if (!r.U16(m.date.Year) || !r.U8(m.date.Month) || !r.U8(m.date.Day) || !r.U8(m.date.Period) ||
      !r.U16(m.movePulse) || !r.U16(m.mapMode) || !r.U8(flags) || flags > 3 || !r.U32(m.seed))
    return false;
  m.ordersPhase = (flags & 1) != 0;
  m.gameOver = (flags & 2) != 0;
  std::uint16_t count = 0;
  if (!r.U16(count)) return false;
  m.lines.clear();
  for (std::uint16_t i = 0; i < count; ++i) {
    ReplayLine line;
    std::uint8_t side = 0;
    if (!r.U8(side) || side > kSides || !r.Text(line.text)) return false;
    line.side = side;
    m.lines.push_back(std::move(line));
  }
  std::uint8_t battles = 0;
  if (!r.U8(battles) || battles > kBattles) return false;
  m.battles.clear();
  for (std::uint8_t i = 0; i < battles; ++i) {
    std::uint8_t x = 0, y = 0, kind = 0;
    if (!r.U8(x) || !r.U8(y) || !r.U8(kind) || x > kMapColumns || y > kMapRows) return false;
    m.battles.push_back({x, y, kind});
  }
  return true;
}

std::uint32_t Crc32(ByteView bytes) {
  // Eight bytes a step (slicing by eight): the recorder checksums every entry it writes.
  static const std::array<std::array<std::uint32_t, 256>, 8> table = [] {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[0][i] = c;
    }
    for (std::size_t s = 1; s < 8; ++s)
      for (std::uint32_t i = 0; i < 256; ++i)
        t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const std::uint8_t* b = bytes.data() + i;
    const std::uint32_t lo =
        crc ^ (static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    crc = table[7][lo & 0xFF] ^ table[6][(lo >> 8) & 0xFF] ^ table[5][(lo >> 16) & 0xFF] ^
          table[4][lo >> 24] ^ table[3][b[4]] ^ table[2][b[5]] ^ table[1][b[6]] ^ table[0][b[7]];
  }
  for (; i < bytes.size(); ++i) crc = table[0][(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

Bytes FrameEntry(EntryKind kind, ByteView payload) {
  // Level 1: the entries are small and mostly zero bytes, where zstd's fastest level
  // packs nearly as tight as its default, at a fraction of the cost to the game.
  // One context a thread, kept: making one for every entry cost more than packing it.
  thread_local const std::unique_ptr<ZSTD_CCtx, std::size_t (*)(ZSTD_CCtx*)> context(
      ZSTD_createCCtx(), ZSTD_freeCCtx);
  const std::size_t bound = ZSTD_compressBound(payload.size());
  Bytes out(kFrameHeadSize + bound);
  const std::size_t packed = ZSTD_compressCCtx(context.get(), out.data() + kFrameHeadSize, bound,
                                               payload.data(), payload.size(), 1);
  if (ZSTD_isError(packed)) return {};
  out.resize(kFrameHeadSize + packed);
  std::copy(kFrameMark.begin(), kFrameMark.end(), out.begin());
  out[4] = static_cast<std::uint8_t>(kind);
  PutU32(out, 5, static_cast<std::uint32_t>(payload.size()));
  PutU32(out, 9, static_cast<std::uint32_t>(packed));
  PutU32(out, 13, Crc32(ByteView(out).subspan(kFrameHeadSize)));
  return out;
}

std::optional<FramedEntry> UnframeEntry(ByteView file, std::size_t pos, std::string& why) {
  if (file.size() - pos < kFrameHeadSize) {
    why = "cut";
    return std::nullopt;
  }
  const ByteView head = file.subspan(pos, kFrameHeadSize);
  if (!std::equal(kFrameMark.begin(), kFrameMark.end(), head.begin()) || head[4] < 1 ||
      head[4] > 3) {
    why = "damaged";
    return std::nullopt;
  }
  const std::uint32_t raw = GetU32(head, 5);
  const std::uint32_t packed = GetU32(head, 9);
  if (raw > kMaxEntryBytes || packed > ZSTD_compressBound(kMaxEntryBytes)) {
    why = "damaged";
    return std::nullopt;
  }
  if (file.size() - pos - kFrameHeadSize < packed) {
    why = "cut";
    return std::nullopt;
  }
  const ByteView body = file.subspan(pos + kFrameHeadSize, packed);
  if (Crc32(body) != GetU32(head, 13)) {
    why = "damaged";
    return std::nullopt;
  }
  FramedEntry e;
  e.kind = static_cast<EntryKind>(head[4]);
  e.payload.resize(raw);
  thread_local const std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> context(
      ZSTD_createDCtx(), ZSTD_freeDCtx);
  const std::size_t got =
      ZSTD_decompressDCtx(context.get(), e.payload.data(), raw, body.data(), body.size());
  if (ZSTD_isError(got) || got != raw) {
    why = "damaged";
    return std::nullopt;
  }
  e.next = pos + kFrameHeadSize + packed;
  return e;
}

}  // namespace korvane::replay
