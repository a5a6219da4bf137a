// How long a whole game record takes to encode and decode: this is paid on every save,
// autosave and load, and by the network checksums after every orders phase.
#include <benchmark/benchmark.h>

#include <memory>

#include "files/byte_layout.h"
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

}  // namespace
}  // namespace korvane
