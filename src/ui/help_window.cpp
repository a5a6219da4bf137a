#include "ui/help_window.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/artwork.h"
#include "ui/dialogs.h"
#include "ui/hex_info.h"

namespace korvane::ui {

QString HowToPlayText() {
  return QCoreApplication::translate(
             "HelpWindow",
             "<h2>How to play</h2>"
             "<h3>The day</h3>"
             "<p>Each day has four periods: Morning, Mid Day, Afternoon and Night. You give "
             "orders in the orders phase; <i>End Orders</i> runs the movement until the next "
             "afternoon, or earlier after <i>Request Orders</i>.</p>"
             "<h3>Orders and messengers</h3>"
             "<p>Click one of your corps headquarters. <i>Set Objective</i> and a click on the "
             "map set where it marches (right-click cancels the pick); <i>Set Retreat "
             "Point</i> and a click on a town where it falls back if beaten. Choose a stance: "
             "<i>Fallback</i>, <i>Hold</i> or <i>Engage</i>. <i>Send Orders</i> shows the "
             "order and the messenger's travel time: <i>Send/Replace</i> replaces the corps' "
             "present orders, <i>Send/Additional</i> adds the objective after them, <i>Abort "
             "Orders</i> or Esc keeps the messenger at home.</p>"
             "<p>An order acts only when its messenger arrives and the commander takes it in; "
             "a poor administrator may take a while. Two orders to one corps both ride: "
             "whichever arrives last stands. The corps panel and the <i>Orders</i> window (O) "
             "show the orders still on the road.</p>"
             "<p>Corps pass your orders on to their divisions. A division given its own "
             "order (<i>Detach</i>) leaves its corps' command until a corps order names it "
             "again.</p>"
             "<h3>Fog of war</h3>"
             "<p><i>Minimal</i>: you see everything. <i>Enemy</i>: you see your own forces, "
             "and the enemy only where your troops see him. <i>Full</i>: you see only what "
             "reports have brought to headquarters; they arrive during movement and open in "
             "the reports viewer.</p>"
             "<h3>Your opponent</h3>"
             "<p>Chosen on the start screen beside the fog of war. <i>Classic</i> plans once "
             "a day by its rules; it counts the true strength of both armies near every "
             "town, seen or not, but rates the enemy only by the divisions its troops see "
             "(under full fog, by what it remembers of earlier games). <i>Staff</i> plays "
             "several plans out on a copy of the map before it sends the best one; it "
             "knows your army only as its troops have seen it: where they see it now, "
             "where they last saw it, or, never seen, where it stood at the start. It never "
             "sees your orders or your messengers. <i>Grand Staff</i> weighs more plans, "
             "more often and further ahead. While a staff thinks, the top bar says so.</p>"
             "<h3>Supply</h3>"
             "<p>Corps draw supplies from depots (towns holding supplies) within reach, from "
             "wagons beside them, or forage. Your army headquarters forms supply trains "
             "(<i>Supply Train</i>) from its centre of operations to towns and corps, and "
             "can move the hospital or the centre of operations by messenger. Divisions "
             "without supply are shown in red and lose strength and morale.</p>"
             "<h3>Battles</h3>"
             "<p>When enemies meet in a hex a battle is fought on the battle screen below the "
             "map. <i>Select Intensity</i> offers the strategies your side may choose: "
             "<i>Withdraw</i>, <i>Hold</i> (as defender) or <i>Pinning</i> (as attacker), "
             "<i>Pitched/Attack</i> while your troops are ready, and <i>Cavalry Charge</i> "
             "for an attacker with more cavalry outside towns. The two choices are compared "
             "and one prevails; <i>Resolve Round</i> fires it and <i>Continue</i> applies "
             "losses and retreats. The result is written on the screen and in the log.</p>"
             "<h3>The map</h3>"
             "<p>Rest the mouse on a hex to see its town and the formation on top. %1</p>"
             "<p>Scroll with the arrow keys, Page Up/Down, Home/End, the window's edges or the "
             "overview map; zoom with the mouse wheel or + and -. <i>Find</i> centres the "
             "map on a formation and selects it. The dispatch log (L) keeps every message of "
             "the campaign.</p>")
      .arg(CounterLegend());
}

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setWindowTitle(tr("How to play"));
  setObjectName(QStringLiteral("HowToPlay"));
  resize(560, 600);
  setStyleSheet(DialogStyleSheet() + QStringLiteral("QDialog { background: #f4ecd4; }"
                                                    "QTextBrowser { background: #fbf6e6; "
                                                    "color: #2a1d10; }"));
  auto* layout = new QVBoxLayout(this);
  text_ = new QTextBrowser(this);
  text_->setFont(BodyFont(15));
  text_->setHtml(HowToPlayText());
  layout->addWidget(text_);
  auto* row = new QHBoxLayout;
  hints_ = new QCheckBox(tr("Show hints at the start of a new game"), this);
  row->addWidget(hints_);
  row->addStretch();
  briefing_ = new QPushButton(tr("Briefing: how this campaign is won"), this);
  connect(briefing_, &QPushButton::clicked, this, [this] {
    if (onBriefing) onBriefing();
  });
  row->addWidget(briefing_);
  layout->addLayout(row);
  connect(hints_, &QCheckBox::toggled, this, [this](bool on) {
    if (onHintsChanged) onHintsChanged(on);
  });
}

HintBox::HintBox(QWidget* parent, const QString& text) : QDialog(parent) {
  setWindowTitle(tr("Hint"));
  setStyleSheet(DialogStyleSheet() + QStringLiteral("QDialog { background: #f4ecd4; }"
                                                    "QLabel, QCheckBox { color: #2a1d10; }"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  label->setFont(BodyFont(16));
  label->setMinimumWidth(420);
  layout->addWidget(label);
  again_ = new QCheckBox(tr("Show hints in new games"), this);
  again_->setChecked(true);
  layout->addWidget(again_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// Reads the tick box itself, so it must be called while the dialog still exists, for instance in a
// handler of finished.
bool HintBox::showAgain() const {
  return again_->isChecked();
}

}  // namespace korvane::ui
