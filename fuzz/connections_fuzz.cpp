// The connection table loader (cnxn.ACX).
#include "files/blocks.h"
#include "fuzz_support.h"
#include "state/map_records.h"

using namespace korvane;

// Input either is refused with a one-line message or loads into a table that must write back to
// exactly the same bytes, length included, so a silently changed value is caught.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto links = std::make_unique<TConnections>();
  const Status s = ParseBlock(fuzz::View(data, size), "cnxn.ACX", "Connections", *links);
  if (!s) {
    fuzz::RequireOneLine(s.message());
    return 0;
  }
  Bytes again(StoredSize<TConnections>());
  WriteStored(MutableByteView(again), 0, *links);
  fuzz::Require(again == Bytes(data, data + size), "a loaded table does not write back");
  return 0;
}
