// The campaign source compiler: the authoring sources of data/ with one file replaced by
// the input (the first byte chooses which, and for a file the scenarios are built from,
// which scenario to build). Every input is compiled or refused with one line; nothing
// else escapes as an exception, and what compiles passes the checks of a loaded game.
//
// Compiling the whole folder for every input spends nearly all its time on files the
// input did not touch, so the sound sources are read once and only the stages that read
// the replaced file run again, in the order the compiler runs them.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "campaign/forces.h"
#include "campaign/geography.h"
#include "campaign/hex_map.h"
#include "campaign/personalities.h"
#include "campaign/scenario.h"
#include "campaign/source_text.h"
#include "files/blocks.h"
#include "files/live_checks.h"
#include "fuzz_support.h"

using namespace korvane;
using namespace korvane::campaign;
namespace fs = std::filesystem;

namespace {

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWhole(const fs::path& path, const char* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, static_cast<std::streamsize>(size));
}

struct Sources {
  fs::path root;
  fs::path dir;
  std::string shownDir = "data";
  std::vector<fs::path> files;  // relative to dir, in a fixed order
  std::vector<fs::path> scenarios;
  std::vector<std::string> originals;
  Geography geography;
  HexMap hexMap;
  Symbols symbols;

  Sources() {
    root = fs::temp_directory_path() / ("korvane-fuzz-sources-" + std::to_string(::getpid()));
    dir = root / "data";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(KORVANE_SOURCE_DIR "/data", dir, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file() && entry.path().extension() == ".txt")
        files.push_back(fs::relative(entry.path(), dir));
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      originals.push_back(ReadWhole(dir / f));
      if (f.parent_path() == "scenarios") scenarios.push_back(f);
    }
    geography = ReadGeography(dir, shownDir);
    hexMap = BuildHexMap(geography);
    symbols = ReadSymbols(dir, shownDir);
  }
  ~Sources() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void CheckBuilt(const ScenarioBuild& s, const TConnections& connections) {
  auto shared = std::make_unique<SharedGame>();
  shared->Game = *s.game;
  shared->Map = *s.map;
  shared->Connections = connections;
  // The compiler refuses a record that fails these checks with the first problem.
  const auto problems = LiveTableProblems(*shared, 1);
  if (!problems.empty()) fuzz::RequireOneLine(problems.front());
}

ScenarioBuild Build(const Sources& src, const fs::path& scenario, const Geography& g,
                    const HexMap& hexMap, const Symbols& symbols) {
  return BuildScenario(src.dir / scenario, src.shownDir + "/" + scenario.string(), src.dir,
                       src.shownDir, g, hexMap, symbols);
}

// The stages of a compile that read `file`, on the sound results of all the others.
void CompileWith(const Sources& src, const fs::path& file, std::size_t pick) {
  const std::string top = file.begin()->string();
  const fs::path& someScenario = src.scenarios[pick % src.scenarios.size()];
  if (top == "personalities") {
    std::vector<std::string> notes;
    const std::unique_ptr<TAI> history = ReadPersonalities(src.dir, src.shownDir, notes);
    Bytes bytes(StoredSize<TAI>(), 0);
    WriteStored(MutableByteView(bytes), 0, *history);
    const auto problems = BlockProblems<TAI>(ByteView(bytes), "history", "AI");
    if (!problems.empty()) fuzz::RequireOneLine(problems.front());
  } else if (top == "scenarios") {
    CheckBuilt(Build(src, file, src.geography, src.hexMap, src.symbols), *src.hexMap.connections);
  } else if (top == "forces") {
    // Every scenario that names this file reads it; the others fail nothing new.
    for (const fs::path& scenario : src.scenarios)
      CheckBuilt(Build(src, scenario, src.geography, src.hexMap, src.symbols),
                 *src.hexMap.connections);
  } else if (top == "symbols.txt") {
    const Symbols symbols = ReadSymbols(src.dir, src.shownDir);
    CheckBuilt(Build(src, someScenario, src.geography, src.hexMap, symbols),
               *src.hexMap.connections);
  } else {
    // The geography: terrain, towns, rivers and roads make the map every scenario is on.
    const Geography g = ReadGeography(src.dir, src.shownDir);
    const HexMap hexMap = BuildHexMap(g);
    CheckBuilt(Build(src, someScenario, g, hexMap, src.symbols), *hexMap.connections);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Sources sources;
  if (size == 0 || sources.files.empty()) return 0;
  const std::size_t which = data[0] % sources.files.size();
  const fs::path& file = sources.files[which];
  WriteWhole(sources.dir / file, reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    CompileWith(sources, file, data[0] / sources.files.size());
  } catch (const SourceError& e) {
    fuzz::RequireOneLine(e.what());
  }
  const std::string& original = sources.originals[which];
  WriteWhole(sources.dir / file, original.data(), original.size());
  return 0;
}
