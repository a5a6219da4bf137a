#include "ui/start_screen.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "files/game_files.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "ui/artwork.h"
#include "ui/briefing.h"
#include "ui/dialogs.h"

namespace korvane::ui {

namespace {

// The parent owns the label, so callers may drop the pointer. The height follows the font size
// plus 14 pixels of room: the 44 pixel title gets a box 58 high.
QLabel* Heading(QWidget* parent, const QString& text, int x, int y, int w, int px) {
  auto* l = new QLabel(text, parent);
  l->setFont(BlackletterFont(px));
  l->setGeometry(x, y, w, px + 14);
  l->setStyleSheet(QStringLiteral("color: #3a1c10; background: transparent;"));
  return l;
}

// The button group is what keeps the choices apart. Radio buttons with the same parent exclude one
// another by default, so without their groups picking a fog level would untick the scenario.
QRadioButton* Radio(QWidget* parent, QButtonGroup* group, const QString& text, int x, int y,
                    int w = 330) {
  auto* rb = new QRadioButton(text, parent);
  rb->setGeometry(x, y, w, 26);
  rb->setFont(BodyFont(18, true));
  group->addButton(rb);
  return rb;
}

}  // namespace

StartScreen::StartScreen(Campaign& c, FilePicker pickFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), c_(c), pickFile_(std::move(pickFile)) {
  setFixedSize(812, 596);
  setStyleSheet(
      DialogStyleSheet() +
      QStringLiteral("QRadioButton, QCheckBox { color: #2a1d10; background: transparent; }"
                     "QRadioButton:disabled, QCheckBox:disabled { color: #9a8a70; }"));
  confirmQuit = [](QWidget* w) {
    return QMessageBox::question(w, tr("The Campaigns of Korvane : 1806"),
                                 tr("Are you sure you want to quit?"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };

  auto* title = Heading(this, tr("The Campaigns of Korvane : 1806"), 0, 18, 812, 44);
  title->setAlignment(Qt::AlignHCenter);

  auto* scenGroup = new QButtonGroup(this);
  Heading(this, tr("Scenario"), 50, 92, 300, 26);
  const QString scenarios[] = {tr("Introduction      : Oct 8th to Oct 15th "),
                               tr("1806 Campaign : Oct 8th to Oct 30th"),
                               tr("Vellmar Plan  : Oct 8th to Oct 30th"), tr("Load an edited game"),
                               tr("Continue a saved game")};
  const QString scenarioHints[] = {
      tr("The week of Jena and Auerstedt, 8 to 15 October: the battle for the "
         "Saale. A good first game."),
      tr("The whole campaign, 8 to 30 October: the Saale, then the race for the "
         "Elbe and Berlin."),
      tr("The campaign under Prussia's western plan, with her right wing about "
         "Kassel: same dates, same aims."),
      tr("A scenario file prepared outside the game."),
      tr("A game you saved: it goes on where it stopped, with its dispatch log.")};
  for (int k = 0; k < 5; ++k) {
    scen_[static_cast<std::size_t>(k)] = Radio(this, scenGroup, scenarios[k], 60, 132 + k * 32);
    scen_[static_cast<std::size_t>(k)]->setToolTip(scenarioHints[k]);
    const Word choice = k < 4 ? static_cast<Word>(k + 1) : kSavedGameChoice;
    connect(scen_[static_cast<std::size_t>(k)], &QRadioButton::clicked, this,
            [this, choice] { ChooseScenario(choice); });
  }

  auto* sideGroup = new QButtonGroup(this);
  Heading(this, tr("Players"), 470, 92, 300, 26);
  const std::pair<Word, QString> sides[] = {{kSolitairePrussia, tr("Solitaire Game : Prussia")},
                                            {kSolitaireFrance, tr("Solitaire Game : France")},
                                            {kNetworkPrussia, tr("Networked Game : Prussia")},
                                            {kNetworkFrance, tr("Networked Game : France")}};
  int row = 0;
  for (const auto& [value, text] : sides) {
    QRadioButton* rb = Radio(this, sideGroup, text, 480, 132 + row++ * 32, 300);
    side_[value - 1u] = rb;
    rb->setToolTip(value == kSolitairePrussia || value == kSolitaireFrance
                       ? tr("You command this side; the computer commands the other.")
                   : value == kNetworkFrance
                       ? tr("Two players on two machines: you command France and "
                            "host the game; the other player joins it.")
                       : tr("Two players on two machines: you command Prussia and "
                            "join the game France hosts."));
    connect(rb, &QRadioButton::clicked, this, [this, v = value] { choices_.SideChoice = v; });
  }

  Heading(this, tr("Fog of War"), 470, 270, 300, 26);
  auto* fr = new QLabel(tr("French"), this);
  fr->setGeometry(480, 304, 140, 24);
  fr->setFont(BodyFont(18, true));
  auto* pr = new QLabel(tr("Prussian"), this);
  pr->setGeometry(630, 304, 140, 24);
  pr->setFont(BodyFont(18, true));
  auto* frGroup = new QButtonGroup(this);
  auto* prGroup = new QButtonGroup(this);
  const QString levels[] = {tr("Full"), tr("Enemy"), tr("Minimal")};
  const QString kFogHints[] = {
      tr("Full: the map and the panels show only what reports have brought to "
         "headquarters; reports come in during movement."),
      tr("Enemy: your own forces are shown as they are; enemy divisions only while "
         "your troops can see them."),
      tr("Minimal: every unit of both sides is shown.")};
  for (int k = 0; k < 3; ++k) {
    const Word level = static_cast<Word>(3 - k);
    QRadioButton* f = Radio(this, frGroup, levels[k], 480, 334 + k * 30, 130);
    QRadioButton* p = Radio(this, prGroup, levels[k], 630, 334 + k * 30, 130);
    frenchFog_[level - 1u] = f;
    prussianFog_[level - 1u] = p;
    f->setToolTip(kFogHints[k]);
    p->setToolTip(kFogHints[k]);
    connect(f, &QRadioButton::clicked, this, [this, level] { choices_.FrenchFogChoice = level; });
    connect(p, &QRadioButton::clicked, this, [this, level] { choices_.PrussianFogChoice = level; });
  }

  // Beside the fog of war: who commands the computer's side. Each difficulty changes how
  // the computer thinks, never what it is given.
  auto* opponentLabel = new QLabel(tr("Opponent"), this);
  opponentLabel->setGeometry(480, 425, 120, 24);
  opponentLabel->setFont(BodyFont(18, true));
  opponent_ = new QComboBox(this);
  opponent_->setGeometry(600, 424, 160, 26);
  opponent_->setFont(BodyFont(16, true));
  for (staff::Difficulty d :
       {staff::Difficulty::Classic, staff::Difficulty::Staff, staff::Difficulty::GrandStaff})
    opponent_->addItem(QString::fromLatin1(staff::DifficultyName(d)), static_cast<int>(d));
  opponent_->setToolTip(
      tr("Classic: the computer plans by its rules alone. Staff: it plays its "
         "plans out on a copy of the map first. Grand Staff: more plans, played "
         "out further. Neither staff sees more of your army than its troops do."));

  Heading(this, tr("Options"), 50, 300, 300, 26);
  const QString optionTexts[] = {tr("Free Deployment"),     tr("Russian Intervention"),
                                 tr("Kessel Arrives"),      tr("Pru. Command Delays"),
                                 tr("Better Pru. Command"), tr("Extended Campaign")};
  const QString optionHints[] = {
      tr("Place your corps yourself on your own side of the map before the first "
         "orders phase."),
      tr("A Russian corps may march in on Prussia's side some days into the "
         "campaign."),
      tr("The Prussian reserve under Kessel arrives on a random turn instead of "
         "staying away."),
      tr("Prussian messengers ride more slowly: orders take longer to arrive."),
      tr("Prussian commanders get better administration and combat ratings."),
      tr("The campaign ends ten days later.")};
  for (int k = 0; k < 6; ++k) {
    auto* box = new QCheckBox(optionTexts[k], this);
    box->setToolTip(optionHints[k]);
    box->setFont(BodyFont(17, true));
    // As wide as its caption needs, so a longer word in another language is not cut.
    box->setGeometry(60 + (k / 3) * 185, 340 + (k % 3) * 30, std::max(180, box->sizeHint().width()),
                     26);
    options_[static_cast<std::size_t>(k)] = box;
  }

  status_ = new QLabel(this);
  status_->setGeometry(50, 450, 712, 50);
  status_->setWordWrap(true);
  status_->setFont(BodyFont(16, true));
  status_->setStyleSheet(QStringLiteral("color: #7a1a12; background: transparent;"));

  details_ = new QPushButton(tr("Details"), this);
  details_->setGeometry(672, 500, 90, 26);
  details_->hide();
  connect(details_, &QPushButton::clicked, this, [this] {
    QMessageBox::information(this, tr("The Campaigns of Korvane : 1806"), technical_);
  });

  briefing_ = new QPushButton(tr("Briefing"), this);
  briefing_->setGeometry(120, 524, 150, 32);
  briefing_->setToolTip(
      tr("The chosen scenario: its history, each side's aims, "
         "how it is won and what the options change."));
  showBriefing = [](QWidget* over, const QString& html) {
    BriefingWindow w(over, html);
    w.exec();
  };
  connect(briefing_, &QPushButton::clicked, this, [this] {
    if (loaded_ && choices_.ScenChoice != 0 && showBriefing)
      showBriefing(this, ScenarioBriefing(c_));
  });

  commence_ = new QPushButton(tr("Commence"), this);
  commence_->setGeometry(331, 520, 150, 40);
  commence_->setFont(BlackletterFont(24));
  commence_->setStyleSheet(commence_->styleSheet() +
                           QStringLiteral("QPushButton { font-family: '%1'; font-size: 24px; "
                                          "font-weight: normal; }")
                               .arg(BlackletterFamily()));
  connect(commence_, &QPushButton::clicked, this, [this] { Commence(); });

  watch_ = new QPushButton(tr("Watch a replay"), this);
  watch_->setGeometry(600, 528, 160, 28);
  watch_->setFont(BodyFont(15, true));
  connect(watch_, &QPushButton::clicked, this, [this] { WatchReplay(); });

  // The screen opens on its initial choices, with the introductory scenario loaded.
  scen_[0]->setChecked(true);
  side_[kSolitaireFrance - 1u]->setChecked(true);
  frenchFog_[1]->setChecked(true);
  prussianFog_[1]->setChecked(true);
  for (int k : {0, 1, 2, 5}) options_[static_cast<std::size_t>(k)]->setEnabled(false);
  ChooseScenario(kIntroductionChoice);
}

staff::Difficulty StartScreen::opponentChoice() const {
  return static_cast<staff::Difficulty>(opponent_->currentData().toInt());
}

void StartScreen::SetOpponentChoice(staff::Difficulty d) {
  const int at = opponent_->findData(static_cast<int>(d));
  if (at >= 0) opponent_->setCurrentIndex(at);
}

void StartScreen::ChooseScenario(Word choice) {
  choices_.ScenChoice = choice;
  choices_.ChosenFile.clear();
  status_->clear();
  status_->setStyleSheet(QStringLiteral("color: #7a1a12; background: transparent;"));
  details_->hide();
  technical_.clear();
  for (QRadioButton* rb : side_) rb->setEnabled(true);
  for (QRadioButton* rb : frenchFog_) rb->setEnabled(true);
  for (QRadioButton* rb : prussianFog_) rb->setEnabled(true);
  if (choice == kSavedGameChoice) {
    choices_.SideChoice = kSolitairePrussia;
    for (QCheckBox* box : options_) box->setEnabled(false);
    ChooseSavedGame();
    return;
  }
  if (choice == kEditedGameChoice) {
    // An edited game starts with the human commanding Prussia until a side is clicked;
    // the buttons say so instead of keeping the earlier choice on show.
    choices_.SideChoice = kSolitairePrussia;
    side_[kSolitairePrussia - 1u]->setChecked(true);
    const QString file = pickFile_ ? pickFile_(this) : QString();
    if (file.isEmpty()) {
      choices_.ScenChoice = 0;
      loaded_ = false;
      status_->setText(tr("No file chosen: pick a scenario or choose a file again."));
      return;
    }
    choices_.ChosenFile = file.toStdString();
  }
  const Status s = LoadStartChoice(c_, choices_);
  loaded_ = s.ok();
  if (!loaded_) {
    if (choice == kEditedGameChoice) {
      SayRefused(
          QString::fromStdString(std::filesystem::path(choices_.ChosenFile).filename().string()),
          false, s.message());
      choices_.ScenChoice = 0;
    } else {
      status_->setText(QString::fromStdString(s.message()));
    }
    return;
  }
  SayLoaded();
  if (choice == kEditedGameChoice)
    status_->setText(tr("Edited game: %1. %2")
                         .arg(QString::fromStdString(
                                  std::filesystem::path(choices_.ChosenFile).filename().string()),
                              status_->text()));
  EnableOptionsFromScenario();
}

void StartScreen::SayLoaded() {
  status_->setStyleSheet(QStringLiteral("color: #3a2a1c; background: transparent;"));
  status_->setText(ScenarioSummary(c_) + tr(" (Briefing: how it is won.)"));
}

// The player reads what went wrong in his own terms; the reader's line, which names the
// field, is one click away.
void StartScreen::SayRefused(const QString& file, bool savedGame, const std::string& technical) {
  status_->setText(FileProblemText(file, savedGame) +
                   tr(" Pick a scenario or choose another file."));
  technical_ = QString::fromStdString(technical);
  details_->setVisible(!technical_.isEmpty());
}

// The saved game decides who commands which side, so it is read here: the side buttons
// show what the file carries and cannot be changed.
void StartScreen::ChooseSavedGame() {
  const QString file = pickFile_ ? pickFile_(this) : QString();
  if (file.isEmpty()) {
    choices_.ScenChoice = 0;
    loaded_ = false;
    status_->setText(tr("No saved game chosen: pick a scenario or choose a file again."));
    return;
  }
  ReadSavedGame(file);
}

// A game played on from a replay starts as a saved game would, at once.
void StartScreen::WatchReplay() {
  if (!watchReplay) return;
  const std::filesystem::path playOn = watchReplay(this);
  if (playOn.empty()) return;
  scen_[4]->setChecked(true);
  choices_.ScenChoice = kSavedGameChoice;
  choices_.SideChoice = kSolitairePrussia;
  for (QCheckBox* box : options_) box->setEnabled(false);
  ReadSavedGame(QString::fromStdString(playOn.string()));
  // A network game played on goes to the session dialog in the role its save names.
  if (loaded_ && c_.Game.Network)
    choices_.SideChoice = c_.Game.Sides[kFrance].IAmHost ? kNetworkFrance : kNetworkPrussia;
  if (loaded_) Commence();
}

void StartScreen::ReadSavedGame(const QString& file) {
  choices_.ChosenFile = file.toStdString();
  if (const Status s = LoadSavedGame(c_, choices_.ChosenFile); !s) {
    SayRefused(
        QString::fromStdString(std::filesystem::path(choices_.ChosenFile).filename().string()),
        true, s.message());
    choices_.ScenChoice = 0;
    choices_.ChosenFile.clear();
    loaded_ = false;
    return;
  }
  loaded_ = true;
  const TGame& g = c_.Game;
  const bool prussia = g.Sides[kPrussia].Control;
  Word shown = prussia ? kSolitairePrussia : kSolitaireFrance;
  if (g.Network) shown = g.Sides[kFrance].IAmHost ? kNetworkFrance : kNetworkPrussia;
  side_[shown - 1u]->setChecked(true);
  for (QRadioButton* rb : side_) rb->setEnabled(false);
  // Its fog of war too is the saved game's own.
  const auto showFog = [](std::array<QRadioButton*, 3>& group, Word fog) {
    if (fog >= 1 && fog <= 3) group[fog - 1u]->setChecked(true);
    for (QRadioButton* rb : group) rb->setEnabled(false);
  };
  showFog(frenchFog_, g.Sides[kFrance].Fog);
  showFog(prussianFog_, g.Sides[kPrussia].Fog);
  status_->setText(tr("Saved game: %1. You command %2, as the saved game says.")
                       .arg(QString::fromStdString(
                           std::filesystem::path(choices_.ChosenFile).filename().string()))
                       .arg(shown == kSolitairePrussia || shown == kNetworkPrussia ? tr("Prussia")
                                                                                   : tr("France")));
}

// The order of the six flags must match the captions in the constructor and the indices in
// ReadOptions. Disabling a box does not untick it, so the player's tick comes back when he returns
// to a scenario that allows it.
void StartScreen::EnableOptionsFromScenario() {
  const TVictory& v = c_.Game.VPS;
  options_[0]->setEnabled(v.AllowFreeDeploy);
  options_[1]->setEnabled(v.AllowRussianIntervention);
  options_[2]->setEnabled(v.AllowPrussianMobilization);
  options_[3]->setEnabled(v.AllowPrussianCommandDelay);
  options_[4]->setEnabled(v.AllowPrussianLeadership);
  options_[5]->setEnabled(v.AllowExtendedLength);
}

// Runs from Commence alone, so the option fields of choices() reflect the boxes only once the
// dialog has been accepted.
void StartScreen::ReadOptions() {
  // A box the scenario does not allow counts as unticked even if it was ticked before.
  auto on = [this](int k) {
    const QCheckBox* b = options_[static_cast<std::size_t>(k)];
    return b->isEnabled() && b->isChecked();
  };
  choices_.FreeDeployment = on(0);
  choices_.RussianIntervention = on(1);
  choices_.KesselArrives = on(2);
  choices_.PruCommandDelays = on(3);
  choices_.BetterPruCommand = on(4);
  choices_.ExtendedCampaign = on(5);
}

void StartScreen::Commence() {
  if (choices_.ScenChoice == 0 || choices_.SideChoice == 0 || choices_.FrenchFogChoice == 0 ||
      choices_.PrussianFogChoice == 0) {
    // Say why, in terms of what is ticked: a saved game or an edited one that was not
    // read leaves its button ticked with nothing behind it.
    QString why = tr("Choose a scenario first.");
    if (scen_[4]->isChecked())
      why =
          tr("No saved game is loaded: click “Continue a saved game” "
             "again to choose one, or pick a scenario.");
    else if (scen_[3]->isChecked())
      why =
          tr("No edited game is loaded: click “Load an edited game” "
             "again to choose a file, or pick a scenario.");
    if (details_->isVisible()) why = status_->text() + QLatin1Char(' ') + why;
    status_->setText(why);
    return;
  }
  if (!loaded_) {
    status_->setText(tr("The chosen scenario could not be loaded; choose another."));
    return;
  }
  ReadOptions();
  accept();
}

// QDialog closes on Esc by itself, so the key is caught here and not passed on, whatever the
// answer. An empty confirmQuit makes Esc do nothing. quit_ is set before reject() so that code
// reacting to the close already sees it.
void StartScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (confirmQuit && confirmQuit(this)) {
      quit_ = true;
      reject();
    }
    return;
  }
  QDialog::keyPressEvent(event);
}

void StartScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, QColor(0xF6, 0xEE, 0xD6));
  g.setColorAt(1, QColor(0xD8, 0xC4, 0x94));
  p.fillRect(rect(), g);
  p.setPen(QPen(QColor(0x3A, 0x2A, 0x1C), 3));
  // drawRect puts its right and bottom lines one pixel beyond a QRect's last pixel, hence -5
  // against 4. At width 812 the lines fall at x = 4 and x = 807, four pixels in from either edge.
  p.drawRect(rect().adjusted(4, 4, -5, -5));
  p.setPen(QPen(QColor(0x8A, 0x6A, 0x3A), 1));
  p.drawRect(rect().adjusted(10, 10, -11, -11));
  p.drawLine(40, 78, width() - 40, 78);
  // The vertical rule stands between the columns: the option boxes on the left end at x = 436 and
  // the headings on the right begin at 470.
  p.drawLine(440, 96, 440, 440);
}

}  // namespace korvane::ui
