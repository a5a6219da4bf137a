#include "ui/after_action_report.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QString>
#include <cstdio>
#include <fstream>
#include <memory>

#include "flow/headless_run.h"
#include "flow/victory.h"
#include "headless_frontend.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/geometry.h"

namespace korvane::ui {

namespace fs = std::filesystem;

namespace {

QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

QString When(const TDate& d) {
  return QString::fromStdString(DateToText(d) + ", " + std::string(PeriodText(d.Period)));
}

// The map of one moment in the chosen view, drawn as the viewer draws it.
class MomentPainter {
 public:
  explicit MomentPainter(const QImage& map) : painter_(art_), c_(std::make_unique<Campaign>(ui_)) {
    painter_.SetMapPicture(map);
  }
  bool Paint(const Replay& replay, std::size_t i, ReplayView view, QImage& out) {
    if (!replay.StateAt(i, *c_)) return false;
    if (!named_) {
      std::vector<std::string> names(kTowns + 1);
      for (Word t = 1; t <= kTowns; ++t) names[t] = c_->Game.Cities[t].Name.str();
      art_.SetTownNames(names);
      named_ = true;
    }
    c_->MapMode = replay.moment(i).mapMode;
    PaintReplayPicture(painter_, *c_, view, out);
    return true;
  }
  Campaign& campaign() { return *c_; }

 private:
  Artwork art_;
  MapPainter painter_;
  HeadlessFrontend ui_;
  std::unique_ptr<Campaign> c_;
  bool named_ = false;
};

QString InlineJpeg(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG", 82);
  return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// A line chart as inline SVG: days along, values up, one polyline a series.
QString SvgChart(
    const QString& title, const std::vector<ReplayDay>& days,
    const std::vector<std::pair<QString, std::function<double(const ReplayDay&)>>>& lines) {
  const double w = 420, h = 220, left = 52, bottom = 30, top = 28;
  double lo = 0, hi = 1;
  for (const auto& line : lines)
    for (const ReplayDay& d : days) {
      lo = std::min(lo, line.second(d));
      hi = std::max(hi, line.second(d));
    }
  const double span = hi - lo;
  auto x = [&](std::size_t k) {
    return left + (w - left - 10) * (days.size() < 2 ? 0.0 : double(k) / double(days.size() - 1));
  };
  auto y = [&](double v) { return top + (h - top - bottom) * (1.0 - (v - lo) / span); };
  static const char* const kColours[] = {"#1c3faa", "#7a7a20", "#a02020"};
  QString svg = QStringLiteral(
                    "<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2' "
                    "class='chart'><text x='%3' y='18' class='t'>%4</text>")
                    .arg(w)
                    .arg(h)
                    .arg(left)
                    .arg(Escaped(title));
  svg += QStringLiteral("<line x1='%1' y1='%2' x2='%1' y2='%3' class='axis'/>")
             .arg(left)
             .arg(top)
             .arg(h - bottom);
  svg += QStringLiteral("<line x1='%1' y1='%2' x2='%3' y2='%2' class='axis'/>")
             .arg(left)
             .arg(y(std::max(lo, 0.0)))
             .arg(w - 10);
  svg += QStringLiteral("<text x='4' y='%1'>%2</text><text x='4' y='%3'>%4</text>")
             .arg(top + 10)
             .arg(hi, 0, 'f', 0)
             .arg(h - bottom)
             .arg(lo, 0, 'f', 0);
  svg += QStringLiteral("<text x='%1' y='%2'>day 1</text><text x='%3' y='%2'>day %4</text>")
             .arg(left)
             .arg(h - 8)
             .arg(w - 60)
             .arg(days.size());
  for (std::size_t s = 0; s < lines.size(); ++s) {
    QString points;
    for (std::size_t k = 0; k < days.size(); ++k)
      points +=
          QStringLiteral("%1,%2 ").arg(x(k), 0, 'f', 1).arg(y(lines[s].second(days[k])), 0, 'f', 1);
    svg += QStringLiteral("<polyline fill='none' stroke='%1' stroke-width='2' points='%2'/>")
               .arg(QLatin1String(kColours[s % 3]), points);
    svg += QStringLiteral("<text x='%1' y='%2' fill='%3'>%4</text>")
               .arg(left + 8 + 90 * double(s))
               .arg(top + 4)
               .arg(QLatin1String(kColours[s % 3]))
               .arg(Escaped(lines[s].first));
  }
  return svg + QStringLiteral("</svg>");
}

}  // namespace

Status WriteAfterActionReport(const Replay& replay, const QImage& mapPicture, ReplayView view,
                              const fs::path& out) {
  const std::vector<ReplayDay> days = ReplayDays(replay);
  const std::vector<ReplayBattleResult> battles = replay.Battles();
  MomentPainter painter(mapPicture);
  const replay::ReplayHeader& h = replay.header();
  static const char* const kViews[] = {"the truth", "France's picture", "Prussia's picture"};

  QString html =
      QStringLiteral(
          "<!DOCTYPE html><html lang='en'><head><meta charset='utf-8'><title>After-action report: "
          "%1</"
          "title><style>body{font-family:Georgia,serif;background:#f4ecd8;color:#2a1e10;margin:2em;"
          "}"
          "h1,h2{font-weight:normal}table{border-collapse:collapse}td,th{border:1px solid #b9a57a;"
          "padding:2px 8px}img.map{width:100%;max-width:1100px;border:1px solid #6b5a36}"
          ".chart{background:#fffaf0;border:1px solid #b9a57a;margin:4px;font-size:11px}"
          ".chart .t{font-size:13px}.axis{stroke:#6b5a36}pre{white-space:pre-wrap;font-size:12px}"
          "</style></head><body>")
          .arg(Escaped(QString::fromLatin1(h.scenarioName.c_str())));
  html += QStringLiteral("<h1>After-action report: %1</h1>")
              .arg(Escaped(QString::fromLatin1(h.scenarioName.c_str())));
  const replay::MomentInfo& first = replay.moment(0);
  const replay::MomentInfo& last = replay.moment(replay.size() - 1);
  html += QStringLiteral("<p>From %1 to %2. France: %3, fog %4. Prussia: %5, fog %6. Maps: %7.</p>")
              .arg(Escaped(When(first.date)), Escaped(When(last.date)),
                   h.human[kFrance] ? QStringLiteral("a player") : QStringLiteral("the computer"))
              .arg(h.fog[kFrance])
              .arg(h.human[kPrussia] ? QStringLiteral("a player") : QStringLiteral("the computer"))
              .arg(h.fog[kPrussia])
              .arg(QLatin1String(kViews[static_cast<int>(view)]));
  if (last.gameOver && replay.StateAt(replay.size() - 1, painter.campaign())) {
    html += QStringLiteral("<p><b>%1</b> The balance stood at %2.</p>")
                .arg(Escaped(
                    QString::fromStdString(ComposeVictoryScreen(painter.campaign()).VictoryText19)))
                .arg(painter.campaign().Game.VPS.Current);
  }

  html += QStringLiteral("<h2>The days in figures</h2><div>");
  html +=
      SvgChart(QStringLiteral("Victory balance (France +, Coalition -)"), days,
               {{QStringLiteral("balance"), [](const ReplayDay& d) { return double(d.balance); }}});
  html += SvgChart(
      QStringLiteral("Strength"), days,
      {{QStringLiteral("France"), [](const ReplayDay& d) { return double(d.strength[kFrance]); }},
       {QStringLiteral("Prussia"),
        [](const ReplayDay& d) { return double(d.strength[kPrussia]); }}});
  html += SvgChart(
      QStringLiteral("Losses"), days,
      {{QStringLiteral("France"), [](const ReplayDay& d) { return double(d.losses[kFrance]); }},
       {QStringLiteral("Prussia"), [](const ReplayDay& d) { return double(d.losses[kPrussia]); }}});
  html += QStringLiteral("</div>");

  html += QStringLiteral(
      "<h2>Battles</h2><table><tr><th>When</th><th>Where</th><th>Kind</th>"
      "<th>Outcome</th></tr>");
  for (const ReplayBattleResult& b : battles) {
    Word town = 0, dist = 0;
    QString where = QStringLiteral("hex %1,%2").arg(b.battle.x).arg(b.battle.y);
    if (FindNearestCity(painter.campaign(), b.battle.x, b.battle.y, town, dist))
      where += QStringLiteral(" near ") +
               QString::fromLatin1(painter.campaign().Game.Cities[town].Name.str().c_str());
    static const char* const kKinds[] = {"",           "battle",   "cavalry", "cavalry",
                                         "cavalry",    "cavalry",  "other",   "withdrawal",
                                         "withdrawal", "skirmish", "skirmish"};
    const char* kind = b.battle.kind <= 10 ? kKinds[b.battle.kind] : "other";
    html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                .arg(Escaped(When(b.date)), Escaped(where), QLatin1String(kind),
                     b.winner == kFrance    ? QStringLiteral("France won")
                     : b.winner == kPrussia ? QStringLiteral("Prussia won")
                                            : QStringLiteral("undecided"));
  }
  html += QStringLiteral("</table>");

  html += QStringLiteral("<h2>Day by day</h2>");
  QImage picture;
  for (const ReplayDay& d : days) {
    if (!painter.Paint(replay, d.moment, view, picture)) continue;
    html += QStringLiteral("<h3>%1</h3><img class='map' alt='the map on %1' src='%2'>")
                .arg(Escaped(When(replay.moment(d.moment).date)),
                     InlineJpeg(picture.scaledToWidth(1100, Qt::SmoothTransformation)));
  }

  html += QStringLiteral("<h2>Dispatches</h2><pre>");
  for (std::size_t i = 0; i < replay.size(); ++i)
    for (const replay::ReplayLine& line : replay.moment(i).lines) {
      if (view == ReplayView::France && line.side != kFrance) continue;
      if (view == ReplayView::Prussia && line.side != kPrussia) continue;
      html += Escaped(
          QStringLiteral("%1 (%2): %3\n")
              .arg(When(replay.moment(i).date),
                   line.side == kFrance ? QStringLiteral("France") : QStringLiteral("Prussia"),
                   QString::fromStdString(line.text)));
    }
  html += QStringLiteral("</pre></body></html>\n");

  const QByteArray bytes = html.toUtf8();
  return WriteBlock(out, ByteView(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())));
}

Status WriteReplayFrames(const Replay& replay, const QImage& mapPicture, ReplayView view,
                         FrameEvery every, const fs::path& dir, std::size_t& written) {
  written = 0;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) return Status::Error(dir.string() + ": cannot be made a folder");
  MomentPainter painter(mapPicture);
  QImage picture;
  long last = -1;
  for (std::size_t i = 0; i < replay.size(); ++i) {
    const replay::MomentInfo& m = replay.moment(i);
    if (m.step == replay::StepKind::Inner) continue;
    const long period = PeriodIndex(m.date);
    const long key = every == FrameEvery::Pulse    ? static_cast<long>(i)
                     : every == FrameEvery::Period ? period
                                                   : (period - m.date.Period) / 4;
    if (key == last) continue;
    last = key;
    if (!painter.Paint(replay, i, view, picture)) continue;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%04zu.png", written + 1);
    const fs::path file = dir / name;
    if (!picture.scaled(picture.size() / 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)
             .save(QString::fromStdString(file.string()), "PNG"))
      return Status::Error(file.string() + ": cannot be written");
    ++written;
  }
  return Status::Ok();
}

}  // namespace korvane::ui
