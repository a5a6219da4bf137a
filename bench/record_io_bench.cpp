// How long the stored records take to encode, decode and check: a game record is paid on
// every save, autosave and load, and by the network checksums after every orders phase;
// the history of each computer side on every start and end of a game.
#include <benchmark/benchmark.h>

#include <memory>

#include "files/byte_layout.h"
#include "state/history_record.h"
#include "state/records.h"

namespace korvane {
namespace {

void BM_WriteGameRecord(benchmark::State& state) {
  auto game = std::make_unique<TGame>();
  game->Brgd[1].Strngth = 12;
  for (auto _ : state) {
    Bytes bytes = WriteRecord(*game);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_WriteGameRecord);

void BM_ReadGameRecord(benchmark::State& state) {
  auto game = std::make_unique<TGame>();
  Bytes bytes = WriteRecord(*game);
  for (auto _ : state) {
    ReadRecord(ByteView(bytes), *game);
    benchmark::DoNotOptimize(game.get());
  }
}
BENCHMARK(BM_ReadGameRecord);

void BM_CheckGameRecord(benchmark::State& state) {
  auto game = std::make_unique<TGame>();
  Bytes bytes = WriteRecord(*game);
  for (auto _ : state) {
    ProblemList problems;
    CheckStored<TGame>(ByteView(bytes), "", problems);
    benchmark::DoNotOptimize(problems.total);
  }
}
BENCHMARK(BM_CheckGameRecord);

void BM_ReadHistory(benchmark::State& state) {
  auto ai = std::make_unique<TAI>();
  Bytes bytes(StoredSize<TAI>());
  WriteStored(MutableByteView(bytes), 0, *ai);
  for (auto _ : state) {
    ReadStored(ByteView(bytes), 0, *ai);
    benchmark::DoNotOptimize(ai.get());
  }
}
BENCHMARK(BM_ReadHistory);

void BM_CheckHistory(benchmark::State& state) {
  auto ai = std::make_unique<TAI>();
  Bytes bytes(StoredSize<TAI>());
  WriteStored(MutableByteView(bytes), 0, *ai);
  for (auto _ : state) {
    ProblemList problems;
    CheckStoredAny<TAI>(ByteView(bytes), "", problems);
    benchmark::DoNotOptimize(problems.total);
  }
}
BENCHMARK(BM_CheckHistory);

}  // namespace
}  // namespace korvane
