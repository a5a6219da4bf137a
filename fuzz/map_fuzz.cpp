// The map loader (.AMX).
#include "files/blocks.h"
#include "fuzz_support.h"
#include "state/map_records.h"

using namespace korvane;

// Input either is refused in one line or loads into a map whose stored form must equal the input
// byte for byte, so a wrong length accepted fails too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto map = std::make_unique<TMap>();
  const Status s = ParseBlock(fuzz::View(data, size), "g.AMX", "Map", *map);
  if (!s) {
    fuzz::RequireOneLine(s.message());
    return 0;
  }
  Bytes again(StoredSize<TMap>());
  WriteStored(MutableByteView(again), 0, *map);
  fuzz::Require(again == Bytes(data, data + size), "a loaded map does not write back");
  return 0;
}
