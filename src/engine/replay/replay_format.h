// The replay file: what one entry holds and how entries lie in the file.
//
// A replay is written while the game runs, so it is a sequence of independent entries,
// each framed with its sizes and a CRC-32 and compressed on its own: a crash or a full
// disk can only cut the last entry, and a reader keeps everything before it. The first
// entry is the header; every other one is a moment of the game, either whole (the stored
// image of the game record and the map) or as the records that changed since the moment
// before it, each given as the runs of its stored bytes that changed, so that a record
// whose position or strength moved costs a few bytes.
//
// The records are the units of the field lists: every table entry of the game record
// (each division, town, messenger, report ...), each other top-level field of it, and
// every map cell. Their stored offsets come from the field lists, so the file follows the
// byte layout of the saved game exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/blocks.h"
#include "files/byte_layout.h"
#include "state/campaign.h"

namespace korvane::replay {

// "KORVANE REPLAY" and a format number.
inline constexpr char kFileMagic[] = "KORVANE REPLAY\x1a";
inline constexpr std::size_t kFileMagicSize = 15;
inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::size_t kFilePrologueSize = kFileMagicSize + 2;

// Each entry: "KVRE", kind, raw size, packed size, CRC-32 of the packed bytes.
inline constexpr std::size_t kFrameHeadSize = 4 + 1 + 4 + 4 + 4;
// No entry of a real game comes near this; a frame claiming more is damage.
inline constexpr std::size_t kMaxEntryBytes = 8u << 20;

enum class EntryKind : std::uint8_t { Header = 1, Whole = 2, Changes = 3 };

// The stored image a moment is made of: the game record, then the map.
std::size_t ImageBytes();

// One record of the image: where it lies and how long it is.
struct UnitPlace {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};
const std::vector<UnitPlace>& UnitPlaces();

// How the recorder reaches a record in memory: its place in a SharedGame, whether two
// games hold it alike, and how to write its stored bytes or copy it across.
struct UnitAccess {
  std::ptrdiff_t memory = 0;
  std::size_t memoryBytes = 0;  // sizeof the record in memory
  bool (*same)(const void* a, const void* b) = nullptr;
  void (*write)(const void* record, std::uint8_t* out, std::size_t size) = nullptr;
  void (*copy)(const void* from, void* to) = nullptr;
};
// One per UnitPlaces() entry, in the same order.
const std::vector<UnitAccess>& UnitAccesses();

// Runs of units that lie one after another in memory (the entries of one table, up to a
// few dozen), so that one comparison passes over a run in which nothing changed.
struct UnitRun {
  std::size_t first = 0;
  std::size_t count = 0;
  std::ptrdiff_t memory = 0;
  std::size_t memoryBytes = 0;
};
const std::vector<UnitRun>& UnitRuns();

// Applies a moment of changes (a 16-bit count of records; for each its 16-bit unit
// number and a 16-bit count of runs; for each run its 16-bit start and length within the
// record and its new bytes) to `image`. False, with `image` partly changed, when the
// changes name a record or bytes the image does not have.
bool ApplyChanges(ByteView changes, Bytes& image);

// Writes the whole image of `g` into `image` (resized to ImageBytes()).
void WriteImage(const SharedGame& g, Bytes& image);
// The game record and map of an image, refused with the first problem a loaded file
// would be refused for.
Status ReadImage(ByteView image, SharedGame& g);

// What kind of step of the game ended at a moment.
enum class StepKind : std::uint8_t {
  Start = 0,  // where the recording began
  Step = 1,   // a step of the turn driver ended
  Inner = 2,  // a step ended inside another (a tick run while the computer planned)
  End = 3,    // where the recording stopped
  Round = 4,  // a synchronisation round with the other machine ended: both hold one game
};

struct ReplayLine {
  Word side = 0;  // whose headquarters was told
  std::string text;
};

// A battle the combat phase took up at this moment.
struct ReplayBattle {
  Word x = 0;
  Word y = 0;
  Word kind = 0;  // the battle list's btltype
};

// What every moment says besides the records.
struct MomentInfo {
  StepKind step = StepKind::Step;
  TDate date;
  Word movePulse = 0;
  Word mapMode = 0;
  bool ordersPhase = false;
  bool gameOver = false;
  std::uint32_t seed = 0;
  std::vector<ReplayLine> lines;
  std::vector<ReplayBattle> battles;
};

struct ReplayHeader {
  std::string programVersion;
  std::string scenarioFile;  // "1806", or the name of an edited or saved game
  std::string scenarioName;  // as the record names it
  Word scenarioNbr = 0;
  Table<Word, kSides> fog{};
  Table<bool, kSides> human{};  // a person commands the side (else the computer)
  bool network = false;
  bool host = false;
  Word playerSide = 0;
  std::uint32_t seed = 0;  // the generator's seed when recording began
  std::vector<std::string> options;
  Bytes connections;  // the connection table's stored bytes
};

// Little-endian writing and bounded reading of entry payloads.
class PayloadWriter {
 public:
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U16(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v);
  void Text(const std::string& s);  // a 32-bit length, then the bytes
  void Raw(ByteView v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
  Bytes bytes;
};

class PayloadReader {
 public:
  explicit PayloadReader(ByteView bytes) : bytes_(bytes) {}
  bool U8(std::uint8_t& v);
  bool U16(std::uint16_t& v);
  bool U32(std::uint32_t& v);
  bool Text(std::string& s, std::size_t limit = 1u << 16);
  bool Raw(std::size_t n, ByteView& v);
  bool AtEnd() const { return pos_ == bytes_.size(); }
  // What is left to read.
  ByteView Rest() const { return bytes_.subspan(pos_); }

 private:
  ByteView bytes_;
  std::size_t pos_ = 0;
};

void WriteHeader(const ReplayHeader& h, PayloadWriter& w);
bool ReadHeader(PayloadReader& r, ReplayHeader& h);
void WriteMomentInfo(const MomentInfo& m, PayloadWriter& w);
bool ReadMomentInfo(PayloadReader& r, MomentInfo& m);

std::uint32_t Crc32(ByteView bytes);

// One framed, compressed entry ready to append to the file.
Bytes FrameEntry(EntryKind kind, ByteView payload);

// The result of looking at the bytes from `pos` on for one entry.
struct FramedEntry {
  EntryKind kind = EntryKind::Header;
  Bytes payload;
  std::size_t next = 0;  // where the following entry starts
};
// Empty when the bytes from `pos` hold no whole, sound entry; `why` then says what is
// wrong ("cut", "damaged").
std::optional<FramedEntry> UnframeEntry(ByteView file, std::size_t pos, std::string& why);

}  // namespace korvane::replay
