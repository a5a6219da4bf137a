#include "ui/replay_recording.h"

#include <QDateTime>
#include <QStandardPaths>
#include <algorithm>
#include <vector>

namespace korvane::ui {

namespace fs = std::filesystem;

fs::path ReplayFolder() {
  return fs::path(
             QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString()) /
         "korvane" / "replays";
}

void KeepNewestReplays(const fs::path& folder, int keep) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".kvr") continue;
    files.push_back({entry.last_write_time(ec), entry.path()});
  }
  if (static_cast<int>(files.size()) <= keep) return;
  // Newest first; the names carry the time as well, which settles equal times.
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  for (std::size_t i = static_cast<std::size_t>(keep); i < files.size(); ++i)
    fs::remove(files[i].second, ec);
}

std::unique_ptr<ReplayRecorder> StartWindowRecording(Campaign& c, const DispatchLog& log,
                                                     const fs::path& folder, QString& problem,
                                                     int keep) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  QString scenario = QString::fromLatin1(c.ScenarioFile.c_str());
  for (QChar& ch : scenario)
    if (!ch.isLetterOrNumber()) ch = QLatin1Char('_');
  if (scenario.isEmpty()) scenario = QStringLiteral("game");
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  fs::path file =
      folder / (scenario + QLatin1Char('-') + stamp + QStringLiteral(".kvr")).toStdString();
  for (int n = 2; fs::exists(file, ec); ++n)
    file = folder / (scenario + QLatin1Char('-') + stamp + QLatin1Char('-') + QString::number(n) +
                     QStringLiteral(".kvr"))
                        .toStdString();
  Status s = Status::Ok();
  std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::ToFile(file, s);
  if (!recorder) {
    problem = QString::fromStdString(s.message());
    return nullptr;
  }
  auto written = std::make_shared<std::size_t>(log.entries().size());
  recorder->collectLines = [&log, written](ReplayRecorder& r, const Campaign& now) {
    for (; *written < log.entries().size(); ++*written)
      r.Note(now.PlayerSide, log.entries()[*written].text.toStdString());
  };
  recorder->Begin(c, KORVANE_PROGRAM_VERSION);
  if (!recorder->status()) {
    problem = QString::fromStdString(recorder->status().message());
    recorder->Finish(c);
    return nullptr;
  }
  KeepNewestReplays(folder, keep);
  return recorder;
}

}  // namespace korvane::ui
