// Widget tests of a campaign from its start to its end as the window shows it: the end
// of the game and what comes after it. Offscreen, through real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QTreeWidget>
#include <memory>

#include "files/game_files.h"
#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "flow/victory.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "ui/command_panels.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/army_table.h"
#include "ui/briefing.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/dispatches.h"
#include "ui/main_window.h"
#include "ui/start_screen.h"

namespace korvane::ui {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

class CampaignWindow : public ::testing::Test {
 protected:
  void Open(Word scenChoice = kIntroductionChoice, Word sideChoice = kSolitaireFrance) {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    window->scrollPause = 0;
    c = &window->campaign();
    StartChoices choices;
    choices.ScenChoice = scenChoice;
    choices.SideChoice = sideChoice;
    ASSERT_TRUE(LoadStartChoice(*c, choices).ok());
    ASSERT_TRUE(CompleteSetUp(*c, choices).ok());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StartPlaying();
    c->AutoScroll = false;
  }
  QStringList LogTexts() const {
    QStringList out;
    for (const LogEntry& e : window->dispatchLog().entries()) out << e.text;
    return out;
  }
  // Brings the calendar to the concluding date and runs the end of the campaign as the
  // end of the day does; `answer` gets the end-of-game choices.
  void EndTheCampaign(std::function<void(EndOfGameDialog*)> answer) {
    c->Game.Current.Year = c->Game.Conclude.Year;
    c->Game.Current.Month = c->Game.Conclude.Month;
    c->Game.Current.Day = c->Game.Conclude.Day;
    VictoryCount(*c);
    c->Game.GameOver = VictoryCheck(*c);
    ASSERT_TRUE(c->Game.GameOver);
    bool reported = false;
    OnNextModal([&](QWidget* w) {
      auto* report = dynamic_cast<VictoryDialog*>(w);
      ASSERT_NE(report, nullptr);
      reported = true;
      SaveShot(report, "victory_final");
      OnNextModal([answer](QWidget* next) {
        auto* end = dynamic_cast<EndOfGameDialog*>(next);
        ASSERT_NE(end, nullptr);
        SaveShot(end, "end_of_game");
        answer(end);
      });
      QTest::keyClick(report, Qt::Key_Return);
      report->done(1);
    });
    ShowVictory(*c);
    EXPECT_TRUE(reported);
  }

  testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  Campaign* c = nullptr;
};

// After the verdict the report shows the final figures; the verdict and the figures stay
// in the log; "New game" leads back to the start screen and a fresh game starts from it.
TEST_F(CampaignWindow, TheEndLeadsBackToTheStartScreenForANewGame) {
  ASSERT_NO_FATAL_FAILURE(Open());
  bool offeredReplay = false;
  ASSERT_NO_FATAL_FAILURE(EndTheCampaign([&](EndOfGameDialog* end) {
    offeredReplay = end->button(EndChoice::Replay) != nullptr;
    ASSERT_NE(end->button(EndChoice::NewGame), nullptr);
    ASSERT_NE(end->button(EndChoice::Quit), nullptr);
    // The start screen comes next; the player picks the 1806 campaign as Prussia.
    OnNextModal([](QWidget* w) {
      auto* start = dynamic_cast<StartScreen*>(w);
      ASSERT_NE(start, nullptr);
      QTest::mouseClick(start->scenario(2), Qt::LeftButton);
      QTest::mouseClick(start->side(kSolitairePrussia), Qt::LeftButton);
      QTest::mouseClick(start->commence(), Qt::LeftButton);
    });
    QTest::mouseClick(end->button(EndChoice::NewGame), Qt::LeftButton);
  }));
  EXPECT_TRUE(window->gameEnded());
  const QStringList ended = LogTexts();
  ASSERT_GE(ended.size(), 2);
  EXPECT_TRUE(ended[ended.size() - 2].startsWith(QStringLiteral("The campaign is over: ")));
  EXPECT_TRUE(ended.last().startsWith(QStringLiteral("Final figures: French Losses")));
  EXPECT_TRUE(ended.last().contains(QStringLiteral("Balance")));
  EXPECT_EQ(window->phaseLabel()->text(), QStringLiteral("Campaign over"));
  EXPECT_FALSE(window->tool(Tool::EndOrders)->isVisible());

  // The new game begins once the rules have left the handler that ended the old one.
  for (int k = 0; k < 200 && window->gameEnded(); ++k) QTest::qWait(10);
  ASSERT_FALSE(window->gameEnded());
  EXPECT_TRUE(offeredReplay);  // the window recorded the game
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(c->ScenarioFile, "1806");
  EXPECT_EQ(c->PlayerSide, kPrussia);
  EXPECT_FALSE(c->Game.GameOver);
  EXPECT_EQ(c->MapMode, kMapOrders);
  EXPECT_TRUE(window->tool(Tool::EndOrders)->isVisible());
  EXPECT_TRUE(window->tool(Tool::EndOrders)->isEnabled());
  for (const QString& line : LogTexts()) EXPECT_FALSE(line.contains(QStringLiteral("is over")));
}

// "Look at the map" leaves the finished game on show; the victory report's button offers
// the choices again, and "Quit" closes the window.
TEST_F(CampaignWindow, TheChoicesComeBackWithTheVictoryReportAndQuitCloses) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // The game ends in the housekeeping of a night, when the phase has hidden the report.
  window->SetButtonVisible(Button::VictoryReport, false);
  ASSERT_NO_FATAL_FAILURE(EndTheCampaign([](EndOfGameDialog* end) {
    QTest::mouseClick(end->button(EndChoice::Stay), Qt::LeftButton);
  }));
  QTest::qWait(20);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->tool(Tool::VictoryReport)->isVisible());
  EXPECT_TRUE(window->tool(Tool::VictoryReport)->isEnabled());
  bool chose = false;
  OnNextModal([&](QWidget* w) {
    ASSERT_NE(dynamic_cast<VictoryDialog*>(w), nullptr);
    OnNextModal([&](QWidget* next) {
      auto* end = dynamic_cast<EndOfGameDialog*>(next);
      ASSERT_NE(end, nullptr);
      chose = true;
      QTest::mouseClick(end->button(EndChoice::Quit), Qt::LeftButton);
    });
    static_cast<QDialog*>(w)->done(1);
  });
  QTest::mouseClick(window->tool(Tool::VictoryReport), Qt::LeftButton);
  EXPECT_TRUE(chose);
  EXPECT_FALSE(window->isVisible());
}

// The replay is offered when the window has one to give.
TEST_F(CampaignWindow, TheEndOffersAReplayWhenOneCanBePlayed) {
  ASSERT_NO_FATAL_FAILURE(Open());
  bool replayed = false;
  window->replayCampaign = [&] { replayed = true; };
  ASSERT_NO_FATAL_FAILURE(EndTheCampaign([](EndOfGameDialog* end) {
    ASSERT_NE(end->button(EndChoice::Replay), nullptr);
    QTest::mouseClick(end->button(EndChoice::Replay), Qt::LeftButton);
  }));
  for (int k = 0; k < 50 && !replayed; ++k) QTest::qWait(10);
  EXPECT_TRUE(replayed);
}

// The log is saved beside the game and comes back with it when the game is continued
// from the start screen, also from the autosave that ending the orders phase writes.
TEST_F(CampaignWindow, TheLogComesBackWhenASavedGameIsContinued) {
  ASSERT_NO_FATAL_FAILURE(Open());
  window->SetLogOnly(true);
  window->MessageDialog("Davout's corps has reached Hof.");
  window->MessageDialog("A line with a tab\there, a backslash \\ and\na second line.");
  const std::filesystem::path save = dir / "campaign.ADX";
  window->saveFile = [&](QWidget*) { return QString::fromStdString(save.string()); };
  QTest::mouseClick(window->tool(Tool::SaveGame), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(save));
  ASSERT_TRUE(std::filesystem::exists(dir / "campaign.log"));
  QStringList saved = LogTexts();
  ASSERT_GE(saved.size(), 3);
  EXPECT_TRUE(saved.last().startsWith(QStringLiteral("Game saved to campaign.ADX")));
  saved.removeLast();  // told once the save was made

  // Ending the orders phase writes the autosave, and the log as it stood beside it.
  c->AutoSave = true;
  QTest::mouseClick(window->tool(Tool::EndOrders), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(dir / "Autosave.ADX"));
  ASSERT_TRUE(std::filesystem::exists(dir / "Autosave.log"));
  window->close();
  window.reset();

  for (const std::filesystem::path& file : {save, dir / "Autosave.ADX"}) {
    SCOPED_TRACE(file.filename().string());
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    c = &window->campaign();
    window->openFile = [file](QWidget*) { return QString::fromStdString(file.string()); };
    OnNextModal([](QWidget* w) {
      auto* start = dynamic_cast<StartScreen*>(w);
      ASSERT_NE(start, nullptr);
      QTest::mouseClick(start->scenario(5), Qt::LeftButton);
      QTest::mouseClick(start->commence(), Qt::LeftButton);
    });
    ASSERT_TRUE(window->SetUp());
    window->show();
    window->StartPlaying();
    const QStringList back = LogTexts();
    ASSERT_GE(back.size(), saved.size());
    for (qsizetype k = 0; k < saved.size(); ++k) EXPECT_EQ(back[k], saved[k]) << k;
    window->close();
    window.reset();
  }

  // A save without its log does not show another game's.
  std::filesystem::remove(dir / "campaign.log");
  window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
  c = &window->campaign();
  ASSERT_TRUE(window->dispatchLog().entries().empty());
  window->openFile = [&](QWidget*) { return QString::fromStdString(save.string()); };
  OnNextModal([](QWidget* w) {
    auto* start = dynamic_cast<StartScreen*>(w);
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start->scenario(5), Qt::LeftButton);
    QTest::mouseClick(start->commence(), Qt::LeftButton);
  });
  ASSERT_TRUE(window->SetUp());
  ASSERT_EQ(LogTexts().size(), 1);
  EXPECT_TRUE(LogTexts()[0].contains(QStringLiteral("were not kept")));
}

// Every scenario says on the start screen how it is won, from its own figures; the game
// opens with a hint for the side played and the same briefing stays in the help.
TEST_F(CampaignWindow, EachScenarioIsBriefedOnTheStartScreenAndDuringPlay) {
  window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
  c = &window->campaign();
  struct Case {
    int button;
    const char* ends;
    const char* history;
    const char* thresholds[2];
    bool russians;
  };
  const Case cases[] = {{1, "15 October, 1806", "Auerstedt", {"+20", "-40"}, false},
                        {2, "30 October, 1806", "Prenzlau", {"+25", "-50"}, true},
                        {3, "30 October, 1806", "Vellmar", {"+25", "-50"}, true}};
  StartScreen start(*c, {});
  QString shown;
  start.showBriefing = [&shown](QWidget*, const QString& html) { shown = html; };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    QTest::mouseClick(start.scenario(k.button), Qt::LeftButton);
    EXPECT_TRUE(start.status()->text().contains(QLatin1String(k.ends)))
        << start.status()->text().toStdString();
    EXPECT_FALSE(start.scenario(k.button)->toolTip().isEmpty());
    shown.clear();
    QTest::mouseClick(start.briefingButton(), Qt::LeftButton);
    for (const char* part : {k.ends, k.history, k.thresholds[0], k.thresholds[1], "Berlin",
                             "Dresden", "Marginal victory", "Decisive victory", "Towns that count"})
      EXPECT_TRUE(shown.contains(QLatin1String(part))) << part;
    EXPECT_EQ(shown.contains(QStringLiteral("Russian Intervention")), k.russians);
    EXPECT_EQ(shown.contains(QStringLiteral("Elbe")), k.button != 1);
  }
  start.show();
  SaveShot(&start, "start_screen_briefed");
  BriefingWindow briefing(nullptr, shown);
  briefing.show();
  SaveShot(&briefing, "briefing");
  window.reset();

  // The opening hint is the side's own.
  QString hints[2];
  for (Word side : {kSolitaireFrance, kSolitairePrussia}) {
    ASSERT_NO_FATAL_FAILURE(Open(kIntroductionChoice, side));
    hints[side == kSolitaireFrance ? 0 : 1] = OpeningHint(*c);
    if (side == kSolitairePrussia) {
      QTest::keyClick(window.get(), Qt::Key_F1);
      // By name: the windows have no meta-object of their own to be told apart by.
      auto* help =
          dynamic_cast<HelpWindow*>(window->findChild<QDialog*>(QStringLiteral("HowToPlay")));
      ASSERT_NE(help, nullptr);
      QTest::mouseClick(help->briefingButton(), Qt::LeftButton);
      auto* during =
          dynamic_cast<BriefingWindow*>(window->findChild<QDialog*>(QStringLiteral("Briefing")));
      ASSERT_NE(during, nullptr);
      EXPECT_TRUE(during->isVisible());
      EXPECT_TRUE(during->text()->toPlainText().contains(QStringLiteral("Auerstedt")));
    }
    window.reset();
  }
  EXPECT_NE(hints[0], hints[1]);
  EXPECT_TRUE(hints[0].contains(QStringLiteral("Thuringian Forest")));
  EXPECT_TRUE(hints[1].contains(QStringLiteral("Hold the river towns")));
}

// The log files what happens under the period the top bar shows: the end of a turn moves
// the calendar on before the period's battles are fought. A shattered corps is called a
// corps, since the victory report counts divisions.
TEST_F(CampaignWindow, TheLogFilesEventsUnderTheirPeriodAndNamesCorpsAsSuch) {
  ASSERT_NO_FATAL_FAILURE(Open());
  window->SetLogOnly(true);
  window->ShowTimeAndDate("Mid Day", "October 10, 1806");
  c->TimeText = "Afternoon";  // the calendar has moved on; the battles are still to come
  window->MessageDialog("Lannes has been shattered.");
  const LogEntry& e = window->dispatchLog().entries().back();
  EXPECT_EQ(e.when, QStringLiteral("Mid Day, October 10, 1806"));
  EXPECT_EQ(e.text, QStringLiteral("Lannes's corps has been shattered."));
  window->ShowTimeAndDate("Afternoon", "October 10, 1806");
  window->MessageDialog("The French corps has been shattered.");
  EXPECT_EQ(window->dispatchLog().entries().back().when,
            QStringLiteral("Afternoon, October 10, 1806"));
  EXPECT_EQ(window->dispatchLog().entries().back().text,
            QStringLiteral("The French corps has been shattered."));
}

// The army table lists every corps of the player's side with its divisions, as the
// tables hold them; it sorts by a column, shows an order on its way and a double click
// selects the formation on the map.
TEST_F(CampaignWindow, TheArmyTableListsEveryCorpsAndSelectsOnDoubleClick) {
  ASSERT_NO_FATAL_FAILURE(Open());
  QTest::keyClick(window.get(), Qt::Key_A);
  auto* table =
      dynamic_cast<ArmyTableWindow*>(window->findChild<QDialog*>(QStringLiteral("ArmyTable")));
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->isVisible());
  QTreeWidget* tree = table->tree();
  int corpsCount = 0;
  for (Word k = 1; k <= kCorps; ++k) {
    const TCorps& corps = c->Game.CrpsHQ[k];
    if (!corps.Active || corps.Side != kFrance) continue;
    ++corpsCount;
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < tree->topLevelItemCount() && !item; ++i)
      if (tree->topLevelItem(i)->text(ArmyTableWindow::kName) ==
          FromGameText(c->Game.Ldrs[corps.Leader].Name.str()))
        item = tree->topLevelItem(i);
    ASSERT_NE(item, nullptr) << k;
    EXPECT_EQ(item->text(ArmyTableWindow::kInfantry), QString::number(corps.Infantry));
    EXPECT_EQ(item->text(ArmyTableWindow::kCavalry), QString::number(corps.Cavalry));
    EXPECT_EQ(item->text(ArmyTableWindow::kGuns), QString::number(corps.Guns));
    EXPECT_EQ(item->text(ArmyTableWindow::kSupply), QString::number(corps.CrySupplies));
    int divisions = 0;
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c->Game.Brgd[d];
      if (!b.Active || b.Crp != k) continue;
      ASSERT_LT(divisions, item->childCount());
      const QTreeWidgetItem* child = item->child(divisions++);
      EXPECT_EQ(child->text(ArmyTableWindow::kName), FromGameText(b.Name.str()));
      const int column = b.TrType == 1   ? ArmyTableWindow::kInfantry
                         : b.TrType == 3 ? ArmyTableWindow::kGuns
                                         : ArmyTableWindow::kCavalry;
      EXPECT_EQ(child->text(column), QString::number(b.Strngth)) << d;
    }
    EXPECT_EQ(item->childCount(), divisions);
  }
  int topCorps = 0;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(ArmyTableWindow::kArm) == QStringLiteral("Corps")) ++topCorps;
  EXPECT_EQ(topCorps, corpsCount);
  SaveShot(table, "army_table");

  // Sorted by infantry, largest first.
  tree->sortByColumn(ArmyTableWindow::kInfantry, Qt::DescendingOrder);
  for (int i = 1; i < tree->topLevelItemCount(); ++i)
    EXPECT_GE(tree->topLevelItem(i - 1)->text(ArmyTableWindow::kInfantry).toInt(),
              tree->topLevelItem(i)->text(ArmyTableWindow::kInfantry).toInt());

  // A double click selects the corps on the map and opens its panel.
  QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
  const QString name = last->text(ArmyTableWindow::kName);
  emit tree->itemDoubleClicked(last, 0);
  ASSERT_TRUE(c->CorpsSelected);
  EXPECT_EQ(FromGameText(c->Game.Ldrs[c->Game.CrpsHQ[c->CurCrp].Leader].Name.str()), name);
  EXPECT_EQ(window->commandPanels()->shownPanel(), 2);
  const TCorps& chosen = c->Game.CrpsHQ[c->CurCrp];
  EXPECT_EQ(c->ClickX, chosen.LX);
  EXPECT_EQ(c->Map[chosen.LX][chosen.LY].Stack[2][1], c->CurCrp);

  // Under full fog of war the table says what the reports said.
  c->Game.Sides[kFrance].Fog = 3;
  c->Game.CrpsHQ[c->CurCrp].ReportedInfantry = 4321;
  table->Refresh();
  bool reported = false;
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(ArmyTableWindow::kName) == name)
      reported = tree->topLevelItem(i)->text(ArmyTableWindow::kInfantry) == QStringLiteral("4321");
  EXPECT_TRUE(reported);
}

// Rough edges: a tooltip on an empty hex reads as text, the top bar's captions never run
// into each other, a refused file is told in a player's words with the reader's line
// behind "Details", and the start screen says why it cannot commence.
TEST_F(CampaignWindow, TheRoughTextIsSmooth) {
  ASSERT_NO_FATAL_FAILURE(Open());
  // An empty hex.
  Word ex = 0, ey = 0;
  for (Word x = c->ViewX + 1; x < c->ViewX + c->ViewCols && ex == 0; ++x)
    for (Word y = c->ViewY + 1; y < c->ViewY + c->ViewRows && ex == 0; ++y)
      if (c->Map[x][y].StackNmbr == 0 && c->Map[x][y].Terrain != 6) {
        ex = x;
        ey = y;
      }
  ASSERT_NE(ex, 0);
  const ViewPoint v = HexReferencePoint(*c, ex, ey);
  const QPoint at(v.x + 27, v.y + 60);
  QHelpEvent help(QEvent::ToolTip, at, window->mapBox()->mapToGlobal(at));
  QApplication::sendEvent(window->mapBox(), &help);
  // Shown as rich text (so its entities become characters), or with none to show.
  const QString raw = QToolTip::text();
  EXPECT_TRUE(Qt::mightBeRichText(raw) || !raw.contains(QLatin1Char('&'))) << raw.toStdString();
  QTextDocument shown;
  shown.setHtml(raw);
  EXPECT_FALSE(shown.toPlainText().contains(QLatin1Char('&'))) << shown.toPlainText().toStdString();
  EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("(%1,%2)").arg(ex).arg(ey)));
  QToolTip::hideText();

  // The top bar at the smallest and a wide window, with the longest terrain word.
  for (int width : {1015, 1700}) {
    window->resize(width, 800);
    QApplication::processEvents();
    window->terrainLabel()->setText(QStringLiteral("Impassable"));
    window->locationLabel()->setText(QStringLiteral("43,32"));
    QLabel* fixed = nullptr;
    for (QLabel* l : window->findChildren<QLabel*>())
      if (l->text() == QStringLiteral("Location")) fixed = l;
    ASSERT_NE(fixed, nullptr);
    const std::vector<QLabel*> row = {window->phaseLabel(), window->terrainLabel(), fixed,
                                      window->locationLabel(), window->messageLabel()};
    for (QLabel* l : row)
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width())
          << l->text().toStdString();
    for (std::size_t i = 1; i + 1 < row.size(); ++i)
      EXPECT_LE(row[i]->geometry().right(), row[i + 1]->geometry().left()) << i;
    window->SetMessageCaption(std::string(200, 'x'));
    EXPECT_LE(
        window->messageLabel()->fontMetrics().horizontalAdvance(window->messageLabel()->text()),
        window->messageLabel()->width());
    EXPECT_LE(window->messageLabel()->geometry().right(), window->width());
  }

  // A damaged save, loaded during play.
  const std::filesystem::path save = dir / "damaged.ADX";
  ASSERT_TRUE(SaveGame(*c, save).ok());
  std::filesystem::resize_file(save, 1000);
  window->openFile = [&](QWidget*) { return QString::fromStdString(save.string()); };
  QString words, details;
  OnNextModal([&](QWidget* w) {
    auto* box = dynamic_cast<ui::MessageBox*>(w);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->detailsButton(), nullptr);
    EXPECT_FALSE(box->detailsText()->isVisible());
    QTest::mouseClick(box->detailsButton(), Qt::LeftButton);
    EXPECT_TRUE(box->detailsText()->isVisible());
    SaveShot(box, "load_problem_details");
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->tool(Tool::LoadGame), Qt::LeftButton);
  EXPECT_TRUE(window->dispatchLog().entries().back().text.contains(
      QStringLiteral("\u201cdamaged.ADX\u201d could not be loaded")));

  // The same file on the start screen.
  StartScreen start(*c, [&](QWidget*) { return QString::fromStdString(save.string()); });
  QTest::mouseClick(start.scenario(5), Qt::LeftButton);
  EXPECT_TRUE(start.status()->text().contains(QStringLiteral("could not be loaded")));
  EXPECT_FALSE(start.detailsButton()->isHidden());
  QTest::mouseClick(start.commence(), Qt::LeftButton);
  EXPECT_NE(start.result(), QDialog::Accepted);
  EXPECT_TRUE(start.status()->text().contains(QStringLiteral("No saved game is loaded")));
}

}  // namespace
}  // namespace korvane::ui
