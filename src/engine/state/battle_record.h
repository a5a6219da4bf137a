// The record of one battle of the current combat phase; the same bytes travel inside
// two network messages.
#pragma once

#include "state/field_list.h"
#include "state/records.h"

namespace korvane {

// Defines one battle as a fixed block of 2-byte words, together with the field list that ties each
// member to its byte offset and, where it has one, its legal range. Code that stores, checks or
// sends the record works from that list, so a member added or moved in the struct needs the same
// change in the offsets and in kBytes.
inline constexpr int kBattles = 15;

struct TBattleList {
  // The last field starts at 116 and takes 2 bytes, which gives 118.
  static constexpr std::size_t kBytes = 118;
  static constexpr const char* kName = "TBattleList";
  Word btltype = 0;
  Word xx = 0;
  Word yy = 0;
  Table<Word, 2> CorpsNmbr;
  Table<Word, 2> ResolVal;
  // Two rows of ten words take 40 bytes, hence the step from offset 14 to 54 in the field list.
  Table<Table<Word, 10>, 2> BtlCorps;
  Table<Word, 2> BattleLdrshp;
  Table<Word, 2> BattleLdrs;
  Table<Word, 2> ArtyTotal;
  Table<Word, 2> CavTotal;
  Table<Word, 2> InfTotal;
  Table<Word, 2> Readiness;
  Table<Word, 2> ArtyHits;
  Table<Word, 2> CavHits;
  Table<Word, 2> InfHits;
  Table<Word, 2> BattleOrder;
  Word BattleIs = 0;
  Word Intensity = 0;
  Word Terrain = 0;
  Word CavSuper = 0;
  Word CavSd = 0;
  Word FortMod = 0;
  Word AtkSd = 0;
  Word WinSd = 0;
  Word BtlMode = 0;
  Word CurCHQ = 0;
  Word PursuitStn = 0;
  Word CrossedRiver = 0;
  friend bool operator==(const TBattleList&, const TBattleList&) = default;
};

// Offsets must follow the stored layout without gaps or overlaps; a field given no range is listed
// by name and offset alone.
template <RecordOf<TBattleList> S, class V>
constexpr void Fields(S& r, V&& v) {
  v("btltype", r.btltype, 0);
  v("xx", r.xx, 2, kColumn);
  v("yy", r.yy, 4, kRow);
  v("CorpsNmbr", r.CorpsNmbr, 6);
  v("ResolVal", r.ResolVal, 10);
  v("BtlCorps", r.BtlCorps, 14, kCorpsRef);
  v("BattleLdrshp", r.BattleLdrshp, 54);
  // Holds corps references, so it shares the range of BtlCorps.
  v("BattleLdrs", r.BattleLdrs, 58, kCorpsRef);
  v("ArtyTotal", r.ArtyTotal, 62);
  v("CavTotal", r.CavTotal, 66);
  v("InfTotal", r.InfTotal, 70);
  v("Readiness", r.Readiness, 74);
  v("ArtyHits", r.ArtyHits, 78);
  v("CavHits", r.CavHits, 82);
  v("InfHits", r.InfHits, 86);
  v("BattleOrder", r.BattleOrder, 90);
  v("BattleIs", r.BattleIs, 94);
  v("Intensity", r.Intensity, 96);
  v("Terrain", r.Terrain, 98);
  v("CavSuper", r.CavSuper, 100);
  v("CavSd", r.CavSd, 102, kSideRange);
  v("FortMod", r.FortMod, 104);
  v("AtkSd", r.AtkSd, 106, kSideRange);
  v("WinSd", r.WinSd, 108, kSideRange);
  v("BtlMode", r.BtlMode, 110);
  v("CurCHQ", r.CurCHQ, 112);
  v("PursuitStn", r.PursuitStn, 114, kSideRange);
  v("CrossedRiver", r.CrossedRiver, 116, kSideRange);
}

// Entry 0 exists in storage and is never used.
using TBattleTable = Arr<TBattleList, 0, kBattles>;

}  // namespace korvane
