#include "ui/log_file.h"

#include <QFile>
#include <QStringList>

#include "files/game_files.h"

namespace korvane::ui {

namespace fs = std::filesystem;

namespace {

// A campaign writes a few thousand lines; anything far larger is not a log of ours.
constexpr qint64 kMaxLogBytes = 16 * 1024 * 1024;

QString Escape(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (QChar ch : s) {
    if (ch == QLatin1Char('\\'))
      out += QStringLiteral("\\\\");
    else if (ch == QLatin1Char('\n'))
      out += QStringLiteral("\\n");
    else if (ch == QLatin1Char('\t'))
      out += QStringLiteral("\\t");
    else if (ch == QLatin1Char('\r'))
      out += QStringLiteral("\\r");
    else
      out += ch;
  }
  return out;
}

QString Unescape(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s[i];
    if (ch != QLatin1Char('\\') || i + 1 == s.size()) {
      out += ch;
      continue;
    }
    const QChar next = s[++i];
    out += next == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
           : next == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
           : next == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                      : next;
  }
  return out;
}

}  // namespace

std::string EncodeLog(const DispatchLog& log, std::size_t count) {
  const auto& entries = log.entries();
  count = std::min(count, entries.size());
  QString out;
  for (std::size_t k = 0; k < count; ++k)
    out +=
        Escape(entries[k].when) + QLatin1Char('\t') + Escape(entries[k].text) + QLatin1Char('\n');
  return out.toStdString();
}

DispatchLog DecodeLog(const std::string& text) {
  DispatchLog read;
  const QString all = QString::fromStdString(text);
  for (const QString& line : all.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab <= 0) continue;
    read.Add(Unescape(line.left(tab)), Unescape(line.mid(tab + 1)));
  }
  return read;
}

bool ReadLogBeside(const fs::path& chosen, DispatchLog& log) {
  QFile in(QString::fromStdString(CompanionPathFor(chosen, kLogCompanion).string()));
  if (!in.open(QIODevice::ReadOnly)) return false;
  if (in.size() > kMaxLogBytes) return false;
  log = DecodeLog(in.readAll().toStdString());
  return true;
}

}  // namespace korvane::ui
