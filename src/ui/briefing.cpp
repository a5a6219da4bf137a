#include "ui/briefing.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "state/campaign.h"
#include "state/codes.h"
#include "ui/artwork.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// The towns whose capture together ends the game at once, and the scenario number under
// which the towns count in full, as the victory rules have them.
constexpr Word kBerlinTown = 12;
constexpr Word kSecondKeyTown = 22;
constexpr Word kIntroductoryNumber = 1;

enum class Kind { Introduction, Campaign, Vellmar, Edited };

Kind KindOf(const Campaign& c) {
  if (c.ScenarioFile == "Jena") return Kind::Introduction;
  if (c.ScenarioFile == "1806") return Kind::Campaign;
  if (c.ScenarioFile == "Vellma") return Kind::Vellmar;
  return Kind::Edited;
}

QString DateText(const TDate& d) {
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  const QString month =
      d.Month >= 1 && d.Month <= 12 ? QString::fromLatin1(kMonths[d.Month - 1]) : QString();
  return QStringLiteral("%1 %2, %3").arg(d.Day).arg(month).arg(d.Year);
}

QString Signed(Integer v) {
  return v > 0 ? QStringLiteral("+%1").arg(v) : QString::number(v);
}

QString TownName(const Campaign& c, Word t) {
  return FromGameText(c.Game.Cities[t].Name.str());
}

// The towns worth most, highest first.
QString TownsThatCount(const Campaign& c, int most) {
  std::vector<Word> towns;
  for (Word t = 1; t <= kTowns; ++t)
    if (c.Game.Cities[t].Active && c.Game.Cities[t].VP > 0) towns.push_back(t);
  std::stable_sort(towns.begin(), towns.end(),
                   [&c](Word a, Word b) { return c.Game.Cities[a].VP > c.Game.Cities[b].VP; });
  if (static_cast<int>(towns.size()) > most) towns.resize(static_cast<std::size_t>(most));
  QStringList out;
  for (Word t : towns)
    out << QStringLiteral("%1 (%2)").arg(TownName(c, t)).arg(c.Game.Cities[t].VP);
  return out.join(QStringLiteral(", "));
}

QString History(Kind k) {
  switch (k) {
    case Kind::Introduction:
      return QCoreApplication::translate(
          "Briefing",
          "On 8 October 1806 Napoleon's Grande Armée, some 180,000 men, crosses from Franconia "
          "into Saxony over the Thuringian Forest in three columns: Soult and Ney by Hof, "
          "Bernadotte, Davout, Murat and the Guard by Kronach and Schleiz, Lannes and Augereau "
          "by Coburg and Saalfeld. The Prussian and Saxon armies of the Duke of Brunswick and "
          "Prince Hohenlohe stand west of the Saale from Eisenach to Jena, unsure where the "
          "blow will fall. Within a week the campaign was decided at Jena and Auerstedt.");
    case Kind::Campaign:
      return QCoreApplication::translate(
          "Briefing",
          "The whole campaign, from the French crossing of the frontier on 8 October 1806 to "
          "the pursuit beyond the Elbe. Napoleon advances in three columns over the Thuringian "
          "Forest against the Prussian and Saxon armies gathered between Eisenach and Jena. "
          "Historically the Prussians were routed at Jena and Auerstedt on the 14th, Davout "
          "crossed the Elbe at Wittenberg on the 20th and entered Berlin on the 25th, and "
          "Hohenlohe surrendered at Prenzlau on the 28th.");
    case Kind::Vellmar:
      return QCoreApplication::translate(
          "Briefing",
          "The campaign under the plan Prussia did not choose: a western advance through Hesse "
          "towards the French base on the Main. The right wing stands about Kassel and "
          "Vellmar, the main army between Eisenach and Fulda, Hohenlohe on the Saale and "
          "Tauentzien at Hof, while Napoleon comes over the Thuringian Forest as he did. The "
          "dates and the aims are those of the 1806 campaign.");
    case Kind::Edited:
      return QCoreApplication::translate(
          "Briefing",
          "An edited scenario: its forces and positions are those of the file; the figures "
          "below are read from it.");
  }
  return {};
}

}  // namespace

QString ScenarioSummary(const Campaign& c) {
  const TGame& g = c.Game;
  if (g.EndX == 0) return {};
  const QString ends = DateText(g.Conclude);
  switch (KindOf(c)) {
    case Kind::Introduction:
      return QCoreApplication::translate(
                 "Briefing",
                 "The week of Jena and Auerstedt, to %1. France must take and hold "
                 "the Saale towns and beat the Prussian field army.")
          .arg(ends);
    case Kind::Campaign:
    case Kind::Vellmar:
      return QCoreApplication::translate(
                 "Briefing",
                 "To %1. France wins by crossing the Elbe and taking Berlin early; "
                 "Prussia by holding them.")
          .arg(ends);
    case Kind::Edited:
      return QCoreApplication::translate("Briefing", "An edited scenario, to %1.").arg(ends);
  }
  return {};
}

QString ScenarioBriefing(const Campaign& c) {
  const TGame& g = c.Game;
  const TVictory& v = g.VPS;
  const Kind kind = KindOf(c);
  const bool intro = g.ScenarioNbr == kIntroductoryNumber;
  QString html;
  const QString titles[] = {QCoreApplication::translate("Briefing", "Introduction"),
                            QCoreApplication::translate("Briefing", "1806 Campaign"),
                            QCoreApplication::translate("Briefing", "Vellmar Plan"),
                            QCoreApplication::translate("Briefing", "Edited scenario")};
  html += QCoreApplication::translate("Briefing", "<h2>%1: %2 to %3</h2>")
              .arg(titles[static_cast<int>(kind)], DateText(g.Start), DateText(g.Conclude));
  html += QStringLiteral("<p>%1</p>").arg(History(kind));

  html += QCoreApplication::translate("Briefing", "<h3>The aims</h3>");
  if (intro) {
    html += QCoreApplication::translate(
        "Briefing",
        "<p><b>France</b> must find and beat the Prussian army and take the towns that count; "
        "<b>Prussia</b> must keep the French off them and avoid losing battles. Every town "
        "that counts adds its value for France when France holds it and takes it away when "
        "it is Prussian or neutral.</p>");
  } else {
    html += QCoreApplication::translate(
        "Briefing",
        "<p><b>France</b> must destroy the Prussian army, cross the Elbe and take Berlin, the "
        "sooner the better; <b>Prussia</b> must hold the Elbe and Berlin as long as she can "
        "and keep her army in being. A quarter of the value of every town France does not "
        "hold counts against her.</p>"
        "<p>Berlin: +10 for each day it falls before 25 October, -10 for each day after, "
        "-100 if it never falls. The Elbe: +5 for each day France crosses it before 21 "
        "October, -5 for each day after, -65 if she never does.</p>");
  }
  html += QCoreApplication::translate("Briefing", "<p>Towns that count: %1.</p>")
              .arg(TownsThatCount(c, 12));
  html += QCoreApplication::translate(
              "Briefing",
              "<p>Each battle won is worth %1, each enemy division shattered %2; losses count "
              "man for man against the side that suffers them.</p>")
              .arg(v.ValueOfBattleVictory)
              .arg(v.ValueOfShattered);

  html += QCoreApplication::translate("Briefing", "<h3>How it ends</h3>");
  html += QCoreApplication::translate(
              "Briefing",
              "<p>The campaign ends on %1, or at once when France holds both %2 and "
              "%3. The balance of points then decides:</p>")
              .arg(DateText(g.Conclude), TownName(c, kBerlinTown), TownName(c, kSecondKeyTown));
  html +=
      QCoreApplication::translate(
          "Briefing",
          "<table cellspacing=4><tr><th></th><th>France, at least</th><th>Coalition, at "
          "most</th></tr>"
          "<tr><td>Marginal victory</td><td align=center>%1</td><td align=center>%2</td></tr>"
          "<tr><td>The campaign</td><td align=center>%3</td><td align=center>%4</td></tr>"
          "<tr><td>Decisive victory</td><td align=center>%5</td><td align=center>%6</td></tr>"
          "</table>")
          .arg(Signed(v.MarginalToWin[1]), Signed(v.MarginalToWin[2]), Signed(v.StrategicToWin[1]),
               Signed(v.StrategicToWin[2]), Signed(v.DecisiveToWin[1]), Signed(v.DecisiveToWin[2]));
  html += QCoreApplication::translate(
      "Briefing",
      "<p>The victory report (in the tool column) shows the balance and "
      "these levels at any time.</p>");

  QStringList options;
  if (v.AllowFreeDeploy)
    options << QCoreApplication::translate(
        "Briefing",
        "<i>Free Deployment</i>: each side places its corps on its own "
        "part of the map before the first orders.");
  if (v.AllowRussianIntervention)
    options << QCoreApplication::translate(
        "Briefing",
        "<i>Russian Intervention</i>: a Russian corps marches in on "
        "Prussia's side some days into the campaign.");
  if (v.AllowPrussianMobilization)
    options << QCoreApplication::translate(
        "Briefing",
        "<i>Kessel Arrives</i>: the Prussian reserve under Kessel joins "
        "on a random turn of the first days instead of staying away.");
  if (v.AllowPrussianCommandDelay)
    options << QCoreApplication::translate(
        "Briefing",
        "<i>Pru. Command Delays</i>: Prussian orders take longer to "
        "arrive.");
  if (v.AllowPrussianLeadership)
    options << QCoreApplication::translate(
        "Briefing",
        "<i>Better Pru. Command</i>: Prussian commanders get better "
        "administration and combat ratings.");
  if (v.AllowExtendedLength)
    options << QCoreApplication::translate(
        "Briefing", "<i>Extended Campaign</i>: the campaign ends ten days later.");
  if (!options.isEmpty())
    html += QCoreApplication::translate("Briefing", "<h3>Optional rules</h3><ul><li>%1</li></ul>")
                .arg(options.join(QCoreApplication::translate("Briefing", "</li><li>")));
  return html;
}

QString OpeningHint(const Campaign& c) {
  const bool france = c.PlayerSide == kFrance;
  const bool intro = c.Game.ScenarioNbr == kIntroductoryNumber;
  QString aim;
  if (france)
    aim = intro ? QCoreApplication::translate(
                      "Briefing",
                      "Your columns stand south of the Thuringian Forest. Push them "
                      "north over the Saale towards Jena, Naumburg and Leipzig and "
                      "bring the Prussians to battle with more men than they have.")
                : QCoreApplication::translate(
                      "Briefing",
                      "Your columns stand south of the Thuringian Forest. Beat the "
                      "Prussian army on the Saale, then race for the Elbe and "
                      "Berlin: every day earlier is worth points.");
  else
    aim = intro ? QCoreApplication::translate(
                      "Briefing",
                      "Your armies stand west of the Saale. Hold the river towns, "
                      "Jena, Naumburg and Weimar above all, and gather your corps "
                      "before the French columns can fall on them one by one.")
                : QCoreApplication::translate(
                      "Briefing",
                      "Your armies stand west of the Saale. Gather them before the "
                      "French can strike, and keep the road to the Elbe and Berlin "
                      "closed for as long as you can.");
  return QCoreApplication::translate(
             "Briefing",
             "<b>Your first orders</b><br>%1<br><br>Click one of your corps "
             "headquarters, press <i>Set Objective</i> and click where it is to "
             "march; choose a stance and press <i>Send Orders</i>. A messenger "
             "carries the order: it acts only when he arrives. <i>End Orders</i> "
             "starts the movement. F1 explains the rest and the briefing; L opens "
             "the dispatch log, O the orders on the road, A the army table.")
      .arg(aim);
}

BriefingWindow::BriefingWindow(QWidget* parent, const QString& html) : QDialog(parent) {
  setWindowTitle(QCoreApplication::translate("Briefing", "Briefing"));
  setObjectName(QStringLiteral("Briefing"));
  resize(640, 620);
  setStyleSheet(DialogStyleSheet() +
                QStringLiteral("QDialog { background: #efe4c6; }"
                               "QTextBrowser { background: #f8f1dc; color: #2a1d10;"
                               " border: 1px solid #8a6a3a; }"));
  auto* layout = new QVBoxLayout(this);
  text_ = new QTextBrowser(this);
  text_->setFont(BodyFont(16));
  text_->setHtml(html);
  layout->addWidget(text_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

}  // namespace korvane::ui
