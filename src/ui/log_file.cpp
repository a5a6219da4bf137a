#include "ui/log_file.h"

#include <QFile>
#include <QSaveFile>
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

fs::path LogPathFor(const fs::path& chosen) {
  fs::path p = SaveBaseFor(chosen);
  p += ".log";
  return p;
}

bool WriteLogBeside(const fs::path& chosen, const DispatchLog& log, std::size_t count) {
  QSaveFile out(QString::fromStdString(LogPathFor(chosen).string()));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
  const auto& entries = log.entries();
  count = std::min(count, entries.size());
  for (std::size_t k = 0; k < count; ++k) {
    const QString line =
        Escape(entries[k].when) + QLatin1Char('\t') + Escape(entries[k].text) + QLatin1Char('\n');
    if (out.write(line.toUtf8()) < 0) {
      out.cancelWriting();
      return false;
    }
  }
  return out.commit();
}

bool ReadLogBeside(const fs::path& chosen, DispatchLog& log) {
  QFile in(QString::fromStdString(LogPathFor(chosen).string()));
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  if (in.size() > kMaxLogBytes) return false;
  const QString all = QString::fromUtf8(in.readAll());
  DispatchLog read;
  for (const QString& line : all.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab <= 0) continue;
    read.Add(Unescape(line.left(tab)), Unescape(line.mid(tab + 1)));
  }
  log = std::move(read);
  return true;
}

}  // namespace korvane::ui
