/*
 * Both functions serialize the tables with WriteRecord or WriteStored and work on the resulting
 * bytes, not on the structs in memory. StateHash folds the game's bytes and then the map's into
 * one running value. LiveTableProblems runs each table's bytes through BlockProblems and gathers
 * the lines under one shared limit.
 */
#include "files/live_checks.h"

#include "files/blocks.h"
#include "files/byte_layout.h"
#include "safeguards.h"

namespace korvane {

namespace {

template <class T>
Bytes StoredBytes(const T& record) {
  Bytes bytes(StoredSize<T>());
  WriteStored(MutableByteView(bytes), 0, record);
  return bytes;
}

template <class T>
void Collect(const T& record, const char* block, const std::string& root, std::size_t limit,
             std::vector<std::string>& lines) {
  // Leaving here once the list is full keeps the unsigned subtraction below from wrapping.
  if (lines.size() >= limit) return;
  const Bytes bytes = StoredBytes(record);
  for (std::string& line : BlockProblems<T>(ByteView(bytes), block, root, limit - lines.size()))
    lines.push_back(std::move(line));
}

}  // namespace

std::uint64_t StateHash(const SharedGame& g) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](const Bytes& bytes) {
    for (std::uint8_t b : bytes) {
      h ^= b;
      h *= 0x100000001b3ull;
    }
  };
  mix(WriteRecord(g.Game));
  mix(StoredBytes(g.Map));
  return h;
}

std::vector<std::string> LiveTableProblems(const SharedGame& g, std::size_t limit) {
  std::vector<std::string> lines;
  Collect(g.Game, "Game", "", limit, lines);
  Collect(g.Map, "Map", "Map", limit, lines);
  Collect(g.Connections, "Connections", "Connections", limit, lines);
  return lines;
}

}  // namespace korvane
