// Widget tests of the windowed game, run on the offscreen platform: the start screen's
// choices, the map view's mouse and keys, the find and transfer dialogs and the dialog
// backdrop, driven through real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "files/game_files.h"
#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/queries.h"
#include "support/campaign_builder.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/battle_panels.h"
#include "ui/command_panels.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/map_painter.h"
#include "ui/start_screen.h"
#include "ui/translations.h"

namespace korvane::ui {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

class StartScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    c = &window->campaign();
  }
  testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  Campaign* c = nullptr;
};

// In German the start screen speaks German, Qt's own buttons too, and every text still
// fits its widget; back in English nothing of the German is left.
TEST_F(StartScreenTest, SpeaksTheDesktopsLanguage) {
  ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
  {
    StartScreen s(*c, {});
    EXPECT_EQ(s.side(kSolitaireFrance)->text(), QStringLiteral("Solospiel : Frankreich"));
    EXPECT_EQ(s.option(4)->text(), QStringLiteral("Bessere preuß. Führung"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    for (QAbstractButton* b : s.findChildren<QAbstractButton*>())
      EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
  }
  EXPECT_FALSE(InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom)));
  StartScreen s(*c, {});
  EXPECT_EQ(s.side(kSolitaireFrance)->text(), QStringLiteral("Solitaire Game : France"));
}

TEST_F(StartScreenTest, OpensWithTheIntroductionLoadedAndItsOptionsOffered) {
  StartScreen s(*c, {});
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(c->ScenarioFile, "Jena");
  EXPECT_EQ(s.choices().ScenChoice, kIntroductionChoice);
  EXPECT_EQ(s.choices().SideChoice, kSolitaireFrance);
  EXPECT_TRUE(s.side(kSolitaireFrance)->isChecked());
  EXPECT_TRUE(s.frenchFog(2)->isChecked());
  const TVictory& v = c->Game.VPS;
  EXPECT_EQ(s.option(0)->isEnabled(), v.AllowFreeDeploy);
  EXPECT_EQ(s.option(1)->isEnabled(), v.AllowRussianIntervention);
  EXPECT_EQ(s.option(5)->isEnabled(), v.AllowExtendedLength);

  QTest::mouseClick(s.scenario(2), Qt::LeftButton);
  EXPECT_EQ(c->ScenarioFile, "1806");
  EXPECT_EQ(s.option(1)->isEnabled(), c->Game.VPS.AllowRussianIntervention);
  QTest::mouseClick(s.side(kSolitairePrussia), Qt::LeftButton);
  QTest::mouseClick(s.prussianFog(3), Qt::LeftButton);
  QTest::mouseClick(s.frenchFog(1), Qt::LeftButton);
  s.show();
  SaveShot(&s, "start_screen_choices");
  QTest::mouseClick(s.commence(), Qt::LeftButton);
  EXPECT_EQ(s.result(), QDialog::Accepted);
  EXPECT_EQ(s.choices().ScenChoice, kCampaignChoice);
  EXPECT_EQ(s.choices().SideChoice, kSolitairePrussia);
  EXPECT_EQ(s.choices().PrussianFogChoice, 3);
  EXPECT_EQ(s.choices().FrenchFogChoice, 1);
}

TEST_F(StartScreenTest, CancelledFileChoicesLeaveNothingToCommenceAndSaySo) {
  StartScreen s(*c, [](QWidget*) { return QString(); });
  QTest::mouseClick(s.scenario(5), Qt::LeftButton);  // the open dialog is cancelled
  EXPECT_EQ(s.choices().ScenChoice, 0);
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(s.option(k)->isEnabled()) << k;

  QTest::mouseClick(s.scenario(4), Qt::LeftButton);  // cancelled again
  EXPECT_EQ(s.choices().ScenChoice, 0);
  EXPECT_EQ(s.choices().SideChoice, kSolitairePrussia);
  EXPECT_TRUE(s.side(kSolitairePrussia)->isChecked());  // the buttons show the side chosen
  QTest::mouseClick(s.commence(), Qt::LeftButton);
  EXPECT_NE(s.result(), QDialog::Accepted);
  EXPECT_FALSE(s.isVisible());
  // The edited game's button is still ticked: the screen says what it lacks.
  EXPECT_TRUE(s.status()->text().startsWith(QStringLiteral("No edited game is loaded")));
}

TEST_F(StartScreenTest, NetworkSidesCommenceAndEscAsksBeforeQuitting) {
  for (Word side : {kNetworkFrance, kNetworkPrussia}) {
    StartScreen s(*c, {});
    s.show();
    EXPECT_TRUE(s.side(side)->isEnabled());
    EXPECT_TRUE(s.side(side)->styleSheet().isEmpty());  // not greyed
    QTest::mouseClick(s.side(side), Qt::LeftButton);
    QTest::mouseClick(s.commence(), Qt::LeftButton);
    EXPECT_EQ(s.result(), QDialog::Accepted);
    EXPECT_EQ(s.choices().SideChoice, side);
  }

  StartScreen s(*c, {});
  s.show();
  int asked = 0;
  s.confirmQuit = [&asked](QWidget*) { return ++asked == 2; };
  QTest::keyClick(&s, Qt::Key_Escape);
  EXPECT_FALSE(s.quitRequested());
  EXPECT_TRUE(s.isVisible());
  QTest::keyClick(&s, Qt::Key_Escape);
  EXPECT_TRUE(s.quitRequested());
  EXPECT_FALSE(s.isVisible());
}

// A game of the introduction as France, on show, with the scroll animation instant.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    window->scrollPause = 0;
    c = &window->campaign();
    StartChoices choices;
    ASSERT_TRUE(LoadStartChoice(*c, choices).ok());
    ASSERT_TRUE(CompleteSetUp(*c, choices).ok());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StartPlaying();
    // Wherever the offscreen cursor sits, the border must not scroll the view under the
    // tests' own keys and clicks.
    c->AutoScroll = false;
  }
  // Puts the given entries into a hex's stack, first entry on top.
  void SetStack(Word x, Word y, std::initializer_list<std::pair<Byte, Byte>> entries) {
    TerrainMap& cell = c->Map[x][y];
    cell.StackNmbr = 0;
    for (auto [kind, index] : entries) {
      ++cell.StackNmbr;
      cell.Stack[1][cell.StackNmbr] = kind;
      cell.Stack[2][cell.StackNmbr] = index;
    }
  }
  Word OwnDivisionOfCorps(Word corps, Word skip = 0) const {
    for (Word d = 1; d <= kDivisions; ++d) {
      const TBrigade& b = c->Game.Brgd[d];
      if (b.Active && b.Crp == corps && d != skip) return d;
    }
    return 0;
  }
  testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  Campaign* c = nullptr;
};

// Esc asks once; No keeps the game, Yes closes the window with no second box. The window
// carries the game's name.
TEST_F(MainWindowTest, EscAsksOnceBeforeQuitting) {
  EXPECT_EQ(window->windowTitle(), QStringLiteral("The Campaigns of Korvane : 1806"));
  QStringList asked;
  auto answer = [&asked](QMessageBox::StandardButton button) {
    OnNextModal([&asked, button](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      asked << box->text();
      box->button(button)->click();
    });
  };
  // A second box after Yes would block; it is noted and closed so the test ends.
  QTimer::singleShot(300, window.get(), [&asked] {
    if (QWidget* next = QApplication::activeModalWidget()) {
      asked << QStringLiteral("second box");
      next->close();
    }
  });
  answer(QMessageBox::No);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible());
  answer(QMessageBox::Yes);
  QTest::keyClick(window.get(), Qt::Key_Escape);
  QTest::qWait(400);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(asked, (QStringList{QStringLiteral("Are you sure you want to quit?"),
                                QStringLiteral("Are you sure you want to quit?")}));
}

// In German every button of the window, the panels' order buttons among them, and of the
// game-settings dialog still shows its whole caption.
TEST(GermanLayouts, EveryCaptionFitsItsButton) {
  ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
  testing::TempDir dir;
  {
    MainWindow window(DataLocations{{kData}, dir.path()});
    StartChoices choices;
    ASSERT_TRUE(LoadStartChoice(window.campaign(), choices).ok());
    ASSERT_TRUE(CompleteSetUp(window.campaign(), choices).ok());
    window.show();
    window.StartPlaying();
    GameParaDialog settings(&window, window.campaign());
    int checked = 0;
    for (QWidget* root : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&settings)})
      for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty()) continue;  // the tool column's pictograms
        ++checked;
        EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
      }
    EXPECT_GT(checked, 30);
  }
  InstallTranslations(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

TEST_F(MainWindowTest, OpensOnTheOrdersPhaseWithTheViewOddAndTheMapDrawn) {
  EXPECT_EQ(c->MapMode, kMapOrders);
  EXPECT_EQ(window->phaseLabel()->text(), QStringLiteral("Orders Phase"));
  EXPECT_EQ(c->ViewX % 2, 1);
  EXPECT_TRUE(window->tool(Tool::EndOrders)->isEnabled());
  EXPECT_FALSE(window->tool(Tool::RequestOrders)->isVisible());
  EXPECT_TRUE(window->hotSpotsOn());
  // The view was painted from the map picture, not left black.
  const QImage& view = window->mapView();
  EXPECT_NE(view.pixel(300, 300), qRgb(0, 0, 0));
}

TEST_F(MainWindowTest, TheMouseNamesTheHexUnderItIncludingTheTopOfAnEvenColumn) {
  c->ViewX = 5;
  c->ViewY = 19;
  window->PaintNow();
  // Column 6 is even: its top 47 pixels belong to the hex above the one drawn there.
  QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, QPoint(90, 20));
  EXPECT_EQ(window->locationLabel()->text(), QStringLiteral("6,18"));
  EXPECT_EQ(c->ClickX, 6);
  EXPECT_EQ(c->ClickY, 18);
  QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, QPoint(90, 60));
  EXPECT_EQ(window->locationLabel()->text(), QStringLiteral("6,19"));
  // Away from the window's scrolling border, which would move the view under the mouse.
  // Sent straight to the map: a synthetic cursor move reaches an offscreen window late.
  const QPoint at(60, 80);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(window->mapBox()->mapToGlobal(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window->mapBox(), &move);
  const Hex under = HexUnderPoint(*c, 60, 80);
  EXPECT_EQ(under.X, 5);
  EXPECT_EQ(window->locationLabel()->text(),
            QString::number(under.X) + QLatin1Char(',') + QString::number(under.Y));
  EXPECT_FALSE(window->terrainLabel()->text().isEmpty());
}

TEST_F(MainWindowTest, KeysScrollWithinTheMapAndKeepTheFirstColumnOdd) {
  c->ViewX = 5;
  c->ViewY = 19;
  QTest::keyClick(window.get(), Qt::Key_Down);
  EXPECT_EQ(c->ViewY, 23);
  QTest::keyClick(window.get(), Qt::Key_Down);
  EXPECT_EQ(c->ViewY, c->Game.EndY - c->ViewRows);
  for (int i = 0; i < 20; ++i) QTest::keyClick(window.get(), Qt::Key_Right);
  EXPECT_EQ(c->ViewX, c->Game.EndX - c->ViewCols);  // 31: the last odd column that fits
  QTest::keyClick(window.get(), Qt::Key_End);
  EXPECT_EQ(c->ViewX, 31);
  QTest::keyClick(window.get(), Qt::Key_Home);
  EXPECT_EQ(c->ViewX, 19);
  c->ViewX = 20;  // an even column from elsewhere is made odd by the next key
  QTest::keyClick(window.get(), Qt::Key_PageUp);
  EXPECT_EQ(c->ViewX, 19);
  EXPECT_EQ(c->ViewY, 20);
}

TEST_F(MainWindowTest, RightClickRotatesTheStackOfTheLastClickedHex) {
  const Word corps = c->Game.Brgd[1].Crp;
  const Word d1 = OwnDivisionOfCorps(corps);
  const Word d2 = OwnDivisionOfCorps(corps, d1);
  ASSERT_NE(d2, 0);
  c->ViewX = 1;
  c->ViewY = 1;
  window->PaintNow();
  SetStack(3, 3,
           {{kStackDivision, static_cast<Byte>(d1)}, {kStackDivision, static_cast<Byte>(d2)}});
  QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, QPoint(2 * 82 + 20, 2 * 94 + 20));
  EXPECT_EQ(c->CurDvn, d1);
  EXPECT_TRUE(c->DvnSelected);
  // The right click lands on another hex: the clicked hex's stack turns all the same.
  QTest::mouseClick(window->mapBox(), Qt::RightButton, {}, QPoint(700, 500));
  EXPECT_EQ(c->CurDvn, d2);
  EXPECT_EQ(c->Map[3][3].Stack[2][2], d1);
}

TEST_F(MainWindowTest, FindDialogListsOwnCorpsAndScrollsToTheChosenOne) {
  c->ViewX = 1;
  c->ViewY = 1;
  int listed = -1;
  QString chosen;
  OnNextModal([&](QWidget* w) {
    auto* dialog = dynamic_cast<FindDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    listed = dialog->list()->count();
    EXPECT_FALSE(dialog->okButton()->isEnabled());
    dialog->list()->setCurrentRow(1);
    chosen = dialog->list()->item(1)->text();
    QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->tool(Tool::FindCorps), Qt::LeftButton);
  int own = 0;
  for (Word k = 1; k <= kCorps; ++k)
    own += c->Game.CrpsHQ[k].Active && c->Game.CrpsHQ[k].Side == kFrance ? 1 : 0;
  EXPECT_EQ(listed, own);
  const TCorps& corps = c->Game.CrpsHQ[c->CurCrp];
  EXPECT_EQ(FromGameText(CorpsLeaderName(*c, c->CurCrp)), chosen);
  EXPECT_EQ(c->ClickX, corps.LX);
  EXPECT_EQ(c->ClickY, corps.LY);
  EXPECT_TRUE(HexStrictlyInView(*c, corps.LX, corps.LY) || corps.LX >= 43 || corps.LY >= 32);
  // In the middle of the view, as far as the map's edges allow, and not under the tools.
  const ViewPoint at = HexReferencePoint(*c, corps.LX, corps.LY);
  const int midX = window->viewSize().width() / 2;
  const int midY = window->viewSize().height() / 2;
  if (c->ViewX > 1 && c->ViewX + c->ViewCols < c->Game.EndX) {
    EXPECT_LE(std::abs(at.x + 27 - midX), 2 * kHexPixW);
  }
  if (c->ViewY > 1 && c->ViewY + c->ViewRows < c->Game.EndY) {
    EXPECT_LE(std::abs(at.y + 47 - midY), 2 * kHexPixH);
  }
  const TerrainMap& cell = c->Map[corps.LX][corps.LY];
  EXPECT_EQ(cell.Stack[1][1], kStackCorps);
  EXPECT_EQ(cell.Stack[2][1], c->CurCrp);
  // What was found is selected, with its panel open.
  EXPECT_TRUE(c->CorpsSelected);
  EXPECT_EQ(window->commandPanels()->shownPanel(), 2);
}

TEST_F(MainWindowTest, TransferDialogMovesTheDivisionWithItsShareOfStress) {
  const Word from = c->Game.Brgd[1].Crp;
  Word to = 0;
  for (Word k = 1; k <= kCorps && to == 0; ++k) {
    const TCorps& corps = c->Game.CrpsHQ[k];
    if (k != from && corps.Active && corps.Army == c->Game.Brgd[1].Army && corps.NbrBrgd < 12)
      to = k;
  }
  ASSERT_NE(to, 0);
  unsigned total = 0;
  for (Word d = 1; d <= kDivisions; ++d) {
    const TBrigade& b = c->Game.Brgd[d];
    if (b.Active && b.Crp == from) total += b.Strngth + b.Stragglers + b.Wounded;
  }
  const TBrigade& div = c->Game.Brgd[1];
  const unsigned percent = (div.Strngth + div.Stragglers + div.Wounded) * 100u / total;
  c->Game.CrpsHQ[from].CommandStress = 60;
  c->Game.CrpsHQ[to].CommandStress = 10;
  const unsigned moved = 60 * percent / 100;

  TransferDialog dialog(window.get(), window->mapView(), *c, 1);
  QListWidget* list = dialog.list();
  int row = -1;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->text() == FromGameText(CorpsLeaderName(*c, to))) row = i;
  ASSERT_GE(row, 0);
  list->setCurrentRow(row);
  dialog.show();
  SaveShot(&dialog, "transfer_dialog");
  QTest::mouseClick(dialog.transferButton(), Qt::LeftButton);
  EXPECT_EQ(c->Game.Brgd[1].Crp, to);
  EXPECT_EQ(c->Game.CrpsHQ[from].CommandStress, 60 - moved);
  EXPECT_EQ(c->Game.CrpsHQ[to].CommandStress, 10 + moved);
  EXPECT_GT(moved, 0u);
}

TEST_F(MainWindowTest, ModalWindowsSwitchTheHotSpotsOffWhileTheyShow) {
  bool offWhileShown = false;
  OnNextModal([&](QWidget* w) {
    offWhileShown = !window->hotSpotsOn();
    auto* box = dynamic_cast<ui::MessageBox*>(w);
    ASSERT_NE(box, nullptr);
    SaveShot(box, "message_dialog");
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
  });
  window->MessageDialog("Weather is Clear.");
  EXPECT_TRUE(offWhileShown);
  EXPECT_TRUE(window->hotSpotsOn());
}

TEST_F(MainWindowTest, EndOrdersRunsTheMovementTimerUntilTheNextOrdersPhase) {
  // Whatever the rules have to say on the way is acknowledged at once.
  QTimer acknowledge;
  acknowledge.setInterval(20);
  // Battles are fought with the first button on show, the way a hurried player would.
  QObject::connect(&acknowledge, &QTimer::timeout, [this] {
    if (auto* box = dynamic_cast<ui::MessageBox*>(QApplication::activeModalWidget())) {
      box->okButton()->click();
      return;
    }
    if (!window->cavalryPanel()->isHidden()) {
      window->cavalryPanel()->okButton()->click();
      return;
    }
    BattleScreenPanel* p = window->battlePanel();
    if (p->isHidden()) return;
    for (QPushButton* b :
         {p->selectStrategyBtn(), p->pinningBtn(), p->resolveRoundBtn(), p->endOfBattleBtn()}) {
      if (!b->isHidden() && !b->parentWidget()->isHidden()) {
        b->click();
        return;
      }
    }
  });
  acknowledge.start();
  window->battlePauseLimit = 0;
  window->SetTimerInterval(Timer::Campaign, 1);
  const TDate start = c->Game.Current;
  QTest::mouseClick(window->tool(Tool::EndOrders), Qt::LeftButton);
  EXPECT_NE(c->MapMode, kMapOrders);
  QElapsedTimer clock;
  clock.start();
  bool seenMovement = false;
  while (c->MapMode != kMapOrders && clock.elapsed() < 120000) {
    seenMovement = seenMovement || c->MapMode == kMapMovement;
    QTest::qWait(10);
  }
  EXPECT_TRUE(seenMovement);
  EXPECT_EQ(c->MapMode, kMapOrders);
  EXPECT_EQ(window->phaseLabel()->text(), QStringLiteral("Orders Phase"));
  EXPECT_FALSE(c->Game.Current == start);  // the calendar moved on
  EXPECT_TRUE(window->tool(Tool::EndOrders)->isVisible());
}

TEST_F(MainWindowTest, SaveAndLoadButtonsWriteAndRestoreTheGameAndCancelDoesNothing) {
  const QString file = QString::fromStdString((dir.path() / "march.adx").string());
  window->saveFile = [file](QWidget*) { return file; };
  QTest::mouseClick(window->tool(Tool::SaveGame), Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "march.ADX"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "march.AMX"));

  const Word x = c->Game.Brgd[1].LX;
  c->Game.Brgd[1].LX = static_cast<Word>(x == 1 ? 2 : 1);
  window->openFile = [](QWidget*) { return QString(); };
  QTest::mouseClick(window->tool(Tool::LoadGame), Qt::LeftButton);
  EXPECT_NE(c->Game.Brgd[1].LX, x);  // cancelled: nothing was read
  window->openFile = [](QWidget*) { return QString::fromStdString((kData / "x").string()); };
  OnNextModal([](QWidget* w) {
    auto* box = dynamic_cast<ui::MessageBox*>(w);
    ASSERT_NE(box, nullptr);  // a file that cannot be read is refused with a message
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
  });
  QTest::mouseClick(window->tool(Tool::LoadGame), Qt::LeftButton);
  const QString saved = QString::fromStdString((dir.path() / "march.ADX").string());
  window->openFile = [saved](QWidget*) { return saved; };
  QTest::mouseClick(window->tool(Tool::LoadGame), Qt::LeftButton);
  EXPECT_EQ(c->Game.Brgd[1].LX, x);
}

// A name typed without ".adx" is saved as that name's pair; an existing pair of that name
// is replaced only when the player says yes.
TEST_F(MainWindowTest, SavingOverAnotherSaveAsksFirst) {
  window->saveFile = [this](QWidget*) {
    return QString::fromStdString((dir.path() / "game.1").string());
  };
  QTest::mouseClick(window->tool(Tool::SaveGame), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "game.1.ADX"));
  for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
    QString asked;
    OnNextModal([&asked, answer](QWidget* w) {
      auto* box = dynamic_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      asked = box->text();
      box->done(answer);
    });
    c->Game.Brgd[1].Strngth = static_cast<Word>(answer == QMessageBox::Yes ? 1234 : 4321);
    QTest::mouseClick(window->tool(Tool::SaveGame), Qt::LeftButton);
    EXPECT_EQ(asked, QStringLiteral("game.1.ADX already exists. Replace it?"));
  }
  HeadlessFrontend quiet;
  auto back = std::make_unique<Campaign>(quiet);
  // The save leaves out the shipped connection table; a load finds it where the game does.
  back->DataDirs = {kData};
  ASSERT_TRUE(LoadSavedGame(*back, dir.path() / "game.1.ADX").ok());
  EXPECT_EQ(back->Game.Brgd[1].Strngth, 1234);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ga.ADX"));
}

TEST_F(MainWindowTest, AttachmentDialogReturnsTheChosenCorpsOrNone) {
  c->CurArmy = 1;
  HQAttachDialog dialog(window.get(), *c);
  ASSERT_GE(dialog.list()->count(), 2);
  EXPECT_EQ(dialog.list()->item(0)->text(), QStringLiteral("No attachment"));
  EXPECT_EQ(dialog.result(), c->Game.ArmyHQ[1].AttachHQ == 0 ? 0 : c->Game.ArmyHQ[1].AttachHQ);
  dialog.list()->setCurrentRow(1);
  dialog.show();
  SaveShot(&dialog, "hq_attach_dialog");
  Word first = 0;
  for (Word k = 1; k <= kCorps && first == 0; ++k)
    if (c->Game.CrpsHQ[k].Active && c->Game.CrpsHQ[k].Army == 1) first = k;
  EXPECT_EQ(dialog.result(), first);
  dialog.list()->setCurrentRow(0);
  EXPECT_EQ(dialog.result(), 0);
}

// The map view's fog rules, read from the pixels of a painted view without a map picture.
TEST(MapPainter, FogDecidesWhichEnemyDivisionsAndBattleMarkersAreDrawn) {
  HeadlessFrontend ui;
  auto c = testing::NewCampaign(ui);
  c->ViewX = 1;
  c->ViewY = 1;
  const Word army = testing::AddArmy(*c, kPrussia, 3, 3);
  const Word enemy =
      testing::AddDivision(*c, kPrussia, testing::AddCorps(*c, army, 3, 3, "Ruchel"), 3, 3);
  Artwork art;
  MapPainter painter(art);
  QImage view(kViewPixW, kViewPixH, QImage::Format_RGB32);
  auto paint = [&] {
    painter.PaintMap(*c, view);
    return view.copy();
  };
  const QImage empty = paint();
  TerrainMap& cell = c->Map[3][3];
  cell.StackNmbr = 1;
  cell.Stack[1][1] = kStackDivision;
  cell.Stack[2][1] = static_cast<Byte>(enemy);
  // Hex (3, 3) starts at (164, 188); its single entry is drawn 2 pixels in, the symbol's
  // type box lies around (188, 230).
  const QPoint symbol(188, 230);

  c->Game.Sides[kFrance].Fog = 2;
  EXPECT_EQ(paint().pixel(symbol), empty.pixel(symbol)) << "unseen under fog 2";
  c->Game.Brgd[enemy].Known = true;
  EXPECT_NE(paint().pixel(symbol), empty.pixel(symbol)) << "seen under fog 2";
  c->Game.Brgd[enemy].Known = false;
  c->Game.Sides[kFrance].Fog = 1;
  EXPECT_NE(paint().pixel(symbol), empty.pixel(symbol)) << "fog 1 shows every division";

  c->MapMode = kMapCombat;
  c->CurBattle = 1;
  c->BattleList[1].xx = 3;
  c->BattleList[1].yy = 3;
  const QPoint marker(194, 196);  // the centre of the crossed sabres
  const QImage withMarker = paint();
  c->CurBattle = 0;
  const QImage withoutMarker = paint();
  EXPECT_NE(withMarker.pixel(marker), withoutMarker.pixel(marker));
  c->CurBattle = 1;
  c->Game.Sides[kFrance].Fog = 3;
  c->Game.Brgd[enemy].EnemyReportedStrength = 5;  // still drawn under full fog
  const QImage fullFog = paint();
  c->CurBattle = 0;
  EXPECT_EQ(fullFog.pixel(marker), paint().pixel(marker)) << "no marker under full fog";
}

TEST(Backdrop, EverySecondPixelIsBlackenedInACheckerboard) {
  QImage view(970, 600, QImage::Format_RGB32);
  view.fill(qRgb(200, 180, 120));
  const QImage back = DarkenedBackdrop(view, 313, 170);
  ASSERT_EQ(back.size(), QSize(313, 170));
  EXPECT_EQ(back.pixel(0, 0), qRgb(200, 180, 120));
  EXPECT_EQ(back.pixel(1, 0), qRgb(0, 0, 0));
  EXPECT_EQ(back.pixel(0, 1), qRgb(0, 0, 0));
  EXPECT_EQ(back.pixel(1, 1), qRgb(200, 180, 120));
  EXPECT_EQ(back.pixel(312, 169), qRgb(0, 0, 0));  // 312 + 169 is odd
  EXPECT_EQ(back.pixel(311, 169), qRgb(200, 180, 120));
  // Larger than the scratch picture: the part beyond it stays black.
  const QImage wide = DarkenedBackdrop(view, 801, 593);
  EXPECT_EQ(wide.pixel(760, 0), qRgb(0, 0, 0));
  EXPECT_EQ(wide.pixel(0, 550), qRgb(0, 0, 0));
  EXPECT_EQ(wide.pixel(743, 533), qRgb(200, 180, 120));
}

// Without its two pictures the game would show a blank map as if it were one: the player
// is told which picture, and where it was looked for or found damaged, and no game starts.
TEST(MapPictures, AMissingOrDamagedPictureIsNamedAndNoGameStarts) {
  testing::TempDir dir;
  const std::filesystem::path first = dir / "first", second = dir / "second";
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  std::filesystem::copy_file(kData / "JumpMap.png", second / "JumpMap.png");
  auto write = [](const std::filesystem::path& path, const char* text) {
    std::ofstream(path, std::ios::binary) << text;
  };
  struct Case {
    const char* what;
    std::function<void()> arrange;
    QString problem;
  } cases[] = {
      {"map nowhere", [] {},
       QStringLiteral("The picture map.png was not found. Looked in: %1, %2.")
           .arg(QString::fromStdString(first.string()), QString::fromStdString(second.string()))},
      {"map.bmp damaged", [&] { write(second / "map.bmp", "BM not a picture"); },
       QStringLiteral("The picture map.bmp is damaged: %1 cannot be read as a picture.")
           .arg(QString::fromStdString((second / "map.bmp").string()))},
      {"map.bmp of one pixel",
       [&] {
         QImage tiny(1, 1, QImage::Format_RGB32);
         tiny.fill(Qt::red);
         tiny.save(QString::fromStdString((second / "map.bmp").string()), "BMP");
       },
       QStringLiteral("The picture map.bmp is damaged: %1 is 1 × 1 pixels, smaller than the "
                      "3526 × 3055 the map needs.")
           .arg(QString::fromStdString((second / "map.bmp").string()))},
      // A damaged copy in the first folder gives way to a sound one further on; an edited
      // scenario's map may still be a BMP.
      {"JumpMap.png damaged, a sound one behind it, the map a BMP",
       [&] {
         std::filesystem::remove(second / "map.bmp");
         QImage(QString::fromStdString((kData / "map.png").string()))
             .save(QString::fromStdString((second / "map.bmp").string()), "BMP");
         write(first / "JumpMap.png", "");
       },
       QString()},
      {"JumpMap missing",
       [&] {
         std::filesystem::remove(first / "JumpMap.png");
         std::filesystem::remove(second / "JumpMap.png");
       },
       QStringLiteral("The picture JumpMap.png was not found. Looked in: %1, %2.")
           .arg(QString::fromStdString(first.string()), QString::fromStdString(second.string()))},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.arrange();
    MainWindow window(DataLocations{{first, second}, dir.path()});
    EXPECT_EQ(window.pictureProblem(), k.problem);
    // The damaged copy that gave way is not passed over in silence.
    if (std::string(k.what).starts_with("JumpMap.png damaged")) {
      EXPECT_EQ(window.pictureNote(),
                QStringLiteral("The picture JumpMap.png in the first place looked was passed over: "
                               "%1 cannot be read as a picture. %2 is shown instead.")
                    .arg(QString::fromStdString((first / "JumpMap.png").string()),
                         QString::fromStdString((second / "JumpMap.png").string())));
    }
    if (k.problem.isEmpty()) continue;
    QString shown;
    OnNextModal([&shown](QWidget* w) {
      auto* box = dynamic_cast<QMessageBox*>(w);
      ASSERT_NE(box, nullptr);
      shown = box->text();
      box->accept();
    });
    EXPECT_FALSE(window.SetUp()) << "a game started without its map picture";
    EXPECT_EQ(shown, k.problem);
  }
}

// Judged by its own ticks, not by a clock: a loaded machine stretches the seconds.
TEST(Announcement, ClosesItselfOnTheSecondTickAndIgnoresThePlayer) {
  QImage view(970, 600, QImage::Format_RGB32);
  view.fill(Qt::gray);
  Announcement a(nullptr, view, QStringLiteral("Supplies from Erfurt"));
  a.show();
  SaveShot(&a, "announcement");
  int ticksWhenPressed = -1;
  bool openAfterPress = false;
  QTimer::singleShot(300, &a, [&] {
    ticksWhenPressed = a.ticks();
    QTest::keyClick(&a, Qt::Key_Escape);
    a.close();
    openAfterPress = a.isVisible();
  });
  const int result = a.exec();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(ticksWhenPressed, 0);
  EXPECT_TRUE(openAfterPress) << "Escape or closing ended the announcement";
  EXPECT_EQ(a.ticks(), 3) << "it closed on another tick than the second";
}

// Every test starts from the same settings, kept in a scratch file and never in the
// player's own: no first-day hint in the way, the game's own zoom.
class FreshSettings : public ::testing::EmptyTestEventListener {
 public:
  explicit FreshSettings(QString file) : file_(std::move(file)) {}
  void OnTestStart(const ::testing::TestInfo&) override {
    QFile::remove(file_);
    QSettings s(file_, QSettings::IniFormat);
    s.setValue(QStringLiteral("help/firstDayHints"), false);
  }

 private:
  QString file_;
};

}  // namespace
}  // namespace korvane::ui

int main(int argc, char** argv) {
  // Test discovery and plain runs need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir settings;
  korvane::ui::MainWindow::settingsFile = settings.filePath(QStringLiteral("korvane.ini"));
  ::testing::UnitTest::GetInstance()->listeners().Append(
      new korvane::ui::FreshSettings(korvane::ui::MainWindow::settingsFile));
  return RUN_ALL_TESTS();
}
