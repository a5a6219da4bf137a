#include "campaign/compiler.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <memory>
#include <set>
#include <system_error>

#include "campaign/forces.h"
#include "campaign/geography.h"
#include "campaign/hex_map.h"
#include "campaign/personalities.h"
#include "campaign/pictures.h"
#include "campaign/scenario.h"
#include "files/byte_layout.h"
#include "files/game_files.h"

namespace korvane::campaign {

namespace fs = std::filesystem;

namespace {

// Lays the record out in a buffer of its stored size and writes that as one block. A failed write
// becomes a SourceError, so the path reaches the report only after the write has succeeded.
template <class T>
void WriteRecord(const fs::path& path, const T& record, CompileReport& report) {
  Bytes bytes(StoredSize<T>(), 0);
  WriteStored(MutableByteView(bytes), 0, record);
  if (Status s = WriteBlock(path, ByteView(bytes)); !s) throw SourceError(s.message());
  report.written.push_back(path.string());
}

// A written file that the game would refuse is our fault, not the author's: say so.
void Check(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string text = "a compiled file fails the game's checks: " + problems.front();
  // The first problem is quoted and the rest are counted: three problems read as the first one
  // "(and 2 more)".
  if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more)";
  throw SourceError(text);
}

// The history files of every scenario and side start alike: the record is checked once,
// and each file must hold exactly those bytes.
void WriteHistory(const fs::path& path, const Bytes& bytes, CompileReport& report) {
  if (Status s = WriteBlock(path, ByteView(bytes)); !s) throw SourceError(s.message());
  report.written.push_back(path.string());
  FileBytes file;
  if (Status s = ReadFileBytes(path, bytes.size(), file); !s) Check({s.message()});
  if (file.bytes != bytes) Check({path.filename().string() + ": does not read back as written"});
}

void CheckPicture(const fs::path& path, int width, int height) {
  QImage image;
  if (!image.load(QString::fromStdString(path.string()), "PNG"))
    Check({path.filename().string() + ": cannot be read back as a picture"});
  if (image.width() != width || image.height() != height)
    Check({path.filename().string() + ": " + std::to_string(image.width()) + " x " +
           std::to_string(image.height()) + " pixels, expected " + std::to_string(width) + " x " +
           std::to_string(height)});
}

}  // namespace

Status CompileCampaign(const fs::path& sourceDir, const fs::path& outDir, CompileReport& report,
                       const CompileOptions& options) {
  try {
    std::string shownDir = sourceDir.string();
    while (shownDir.size() > 1 && shownDir.back() == '/') shownDir.pop_back();
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) throw SourceError(shownDir + ": not a folder");

    Geography g = ReadGeography(sourceDir, shownDir);
    HexMap hexMap = BuildHexMap(g);
    Symbols symbols = ReadSymbols(sourceDir, shownDir);
    std::unique_ptr<TAI> history = ReadPersonalities(sourceDir, shownDir, report.notes);
    Bytes historyBytes(StoredSize<TAI>(), 0);
    WriteStored(MutableByteView(historyBytes), 0, *history);
    Check(BlockProblems<TAI>(ByteView(historyBytes), "history", "AI"));

    std::vector<fs::path> scenarioFiles;
    for (const auto& entry : fs::directory_iterator(sourceDir / "scenarios", ec))
      if (entry.path().extension() == ".txt") scenarioFiles.push_back(entry.path());
    std::sort(scenarioFiles.begin(), scenarioFiles.end());
    if (scenarioFiles.empty())
      throw SourceError(shownDir + "/scenarios: holds no scenario (*.txt)");

    std::vector<ScenarioBuild> scenarios;
    std::set<std::string> bases;
    for (const fs::path& file : scenarioFiles) {
      std::string shown = shownDir + "/scenarios/" + file.filename().string();
      scenarios.push_back(BuildScenario(file, shown, sourceDir, shownDir, g, hexMap, symbols));
      if (!bases.insert(scenarios.back().base).second)
        throw SourceError(shown + ": a second scenario is called '" + scenarios.back().base + "'");
    }

    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir, ec))
      throw SourceError(outDir.string() + ": not a folder that can be written");
    fs::path connections = outDir / kConnectionFileName;
    WriteRecord(connections, *hexMap.connections, report);
    for (const ScenarioBuild& s : scenarios) {
      fs::path adx = outDir / (s.base + ".ADX");
      fs::path amx = outDir / (s.base + ".AMX");
      WriteRecord(adx, *s.game, report);
      WriteRecord(amx, *s.map, report);
      Check(GameFileProblems(adx, amx, connections));
      for (const char* side : {"F", "C"}) {
        WriteHistory(outDir / (s.base + side + ".his"), historyBytes, report);
      }
      report.summary.push_back(s.base + ":");
      for (const std::string& line : s.summary) report.summary.push_back("  " + line);
    }
    report.summary.push_back("connections: " + std::to_string(hexMap.connectionCount) + " of " +
                             std::to_string(kConnections));

    if (options.pictures) {
      GuiSession gui;
      fs::path map = outDir / "map.png";
      fs::path jump = outDir / "JumpMap.png";
      WriteMapPicture(g, hexMap, map);
      report.written.push_back(map.string());
      WriteJumpMap(g, hexMap, jump);
      report.written.push_back(jump.string());
      CheckPicture(map, kMapPictureWidth, kMapPictureHeight);
      CheckPicture(jump, kJumpMapWidth, kJumpMapHeight);
    }
  } catch (const SourceError& e) {
    return Status::Error(e.what());
  }
  return Status::Ok();
}

}  // namespace korvane::campaign
