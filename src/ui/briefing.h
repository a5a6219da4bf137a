// What each scenario is about and how it is won: a paragraph of history, each side's
// aims, the towns that count, the date it ends, what ends it at once and what the
// optional rules change. Shown on the start screen, at the start of a new game and from
// the help during play; the figures are read from the scenario as loaded.
#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>

class QTextBrowser;

namespace korvane {
struct Campaign;
}

namespace korvane::ui {

// One line for the start screen: the scenario, its dates and what France must do.
QString ScenarioSummary(const Campaign& c);

// The whole briefing (rich text) for the scenario loaded into `c`.
QString ScenarioBriefing(const Campaign& c);

// The first hint of a new game, for the side the player commands.
QString OpeningHint(const Campaign& c);

class BriefingWindow : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(BriefingWindow)

 public:
  BriefingWindow(QWidget* parent, const QString& html);
  QTextBrowser* text() const { return text_; }

 private:
  QTextBrowser* text_;
};

}  // namespace korvane::ui
