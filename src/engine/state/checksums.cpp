#include "state/checksums.h"

#include "safeguards.h"

namespace korvane {

namespace {

// The stored field is an Integer; the sum's bits are kept as they are.
template <class R>
void Store(R& record) {
  record.CheckSum = static_cast<Integer>(RecordCheckSum(record));
}

template <class R, int N>
void StoreAll(Table<R, N>& table) {
  for (R& record : table) Store(record);
}

}  // namespace

void UpdateRecordCheckSums(TGame& game) {
  StoreAll(game.Ldrs);
  StoreAll(game.Brgd);
  StoreAll(game.CrpsHQ);
  StoreAll(game.ArmyHQ);
  StoreAll(game.Messenger);
  StoreAll(game.Wgns);
  StoreAll(game.Cities);
  StoreAll(game.Sides);
  Store(game.VPS);
  StoreAll(game.GenReports);
  StoreAll(game.BtlReports);
  StoreAll(game.EnemyReports);
  StoreAll(game.CaptReports);
  game.checksum = static_cast<Integer>(RecordCheckSum(game));
}

}  // namespace korvane
