#include "ai/history.h"

#include <algorithm>
#include <system_error>

#include "safeguards.h"

namespace korvane {

namespace fs = std::filesystem;

namespace {

// The side whose history is kept: the Prussian one when both are computer-played, as
// the later load overwrites the earlier.
Word HistorySide(const Campaign& c) {
  Word side = 0;
  for (Word s = 1; s <= kSides; ++s)
    if (!c.Game.Sides[s].Control) side = s;
  return side;
}

fs::path HistoryPathToRead(const Campaign& c, const std::string& name) {
  std::error_code ec;
  if (!c.HistoryDir.empty() && fs::is_regular_file(c.HistoryDir / name, ec))
    return c.HistoryDir / name;
  for (const fs::path& dir : c.DataDirs)
    if (fs::is_regular_file(dir / name, ec)) return dir / name;
  return c.HistoryDir / name;
}

}  // namespace

std::string HistoryFileName(const Campaign& c, Word side) {
  return c.Game.ScenarioName.str() + (side == kFrance ? "F.his" : "C.his");
}

void ParseHistory(ByteView bytes, TAI& out) {
  Bytes image(StoredSize<TAI>(), 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  ReadStored(ByteView(image), 0, out);
}

void LoadAI(Campaign& c) {
  Word side = HistorySide(c);
  if (side == 0) return;
  auto record = std::make_unique<TAI>();
  FileBytes file;
  if (ReadFileBytes(HistoryPathToRead(c, HistoryFileName(c, side)), StoredSize<TAI>(), file))
    ParseHistory(ByteView(file.bytes), *record);
  c.AI = std::move(record);
  c.AI->CurGameNbr = FindWeakestHistory(c);
}

Status SaveAI(Campaign& c) {
  if (!c.AI) return Status::Ok();
  Bytes image(StoredSize<TAI>());
  WriteStored(MutableByteView(image), 0, *c.AI);
  fs::path dir = c.HistoryDir.empty() ? fs::path(".") : c.HistoryDir;
  for (Word side = 1; side <= kSides; ++side) {
    if (c.Game.Sides[side].Control) continue;
    if (Status s = WriteBlock(dir / HistoryFileName(c, side), ByteView(image)); !s) return s;
  }
  return Status::Ok();
}

void DestroyHistory(Campaign& c) { c.AI.reset(); }

Word FindWeakestHistory(const Campaign& c) {
  if (!c.AI) return 0;
  Word bound = 100;
  Word result = 0;
  for (Word g = 1; g <= kHistorySlots; ++g) {
    if (c.AI->GameSits[g].FinalTurn < bound) {
      bound = c.AI->GameSits[g].FinalTurn;
      result = g;
    }
  }
  return result;
}

void ChooseNewGameSlot(Campaign& c) {
  if (!c.AI) return;
  TAI& ai = *c.AI;
  Word slot = ai.CurGameNbr;
  if (slot >= 1 && slot <= kHistorySlots && ai.GameSits[slot].FinalTurn != 0) {
    ++slot;
    if (slot > kHistorySlots) slot = FindWeakestHistory(c);
  }
  if (slot < 1 || slot > kHistorySlots) {
    slot = 1;
    for (Word g = 2; g <= kHistorySlots; ++g)
      if (ai.GameSits[g].FinalTurn < ai.GameSits[slot].FinalTurn) slot = g;
  }
  ai.CurGameNbr = slot;
}

}  // namespace korvane
