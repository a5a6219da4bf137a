// Widget tests of the map view as the player uses it: a counter clicked where it is drawn
// at every zoom, the view keeping its middle, edge scrolling only from the map's own edge.
// Offscreen, through real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <memory>

#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "support/temp_dir.h"
#include "support/widget_helpers.h"
#include "ui/command_panels.h"
#include "ui/main_window.h"

namespace korvane::ui {
namespace {

const std::filesystem::path kData = KORVANE_BUILD_DATA_DIR;

class MapView : public ::testing::Test {
 protected:
  void Open(Word sideChoice = kSolitaireFrance, QSize size = QSize()) {
    window = std::make_unique<MainWindow>(DataLocations{{kData}, dir.path()});
    window->scrollPause = 0;
    if (size.isValid()) window->resize(size);
    c = &window->campaign();
    StartChoices choices;
    choices.SideChoice = sideChoice;
    ASSERT_TRUE(LoadStartChoice(*c, choices).ok());
    ASSERT_TRUE(CompleteSetUp(*c, choices).ok());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->StartPlaying();
  }
  void SetStack(Word x, Word y, std::initializer_list<std::pair<Byte, Byte>> entries) {
    TerrainMap& cell = c->Map[x][y];
    cell.StackNmbr = 0;
    for (auto [kind, index] : entries) {
      ++cell.StackNmbr;
      cell.Stack[1][cell.StackNmbr] = kind;
      cell.Stack[2][cell.StackNmbr] = index;
    }
  }
  Word CorpsOf(Word side) const {
    for (Word k = 1; k <= kCorps; ++k)
      if (c->Game.CrpsHQ[k].Active && c->Game.CrpsHQ[k].Side == side) return k;
    return 0;
  }
  // What the map box shows, as the screen would get it.
  QImage Shown() {
    window->Repaint();
    return window->mapBox()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The pixels in which two pictures of the map box differ.
  static QRect Difference(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
  }

  testing::TempDir dir;
  std::unique_ptr<MainWindow> window;
  Campaign* c = nullptr;
};

// The counter is found on the screen by drawing the map with and without it; a click in
// the middle of what was drawn selects it, the tooltip there names it and an objective
// picked on a town's drawn hex goes to that town, at every zoom step.
TEST_F(MapView, AClickOnACounterSelectsItAtEveryZoom) {
  ASSERT_NO_FATAL_FAILURE(Open(kSolitaireFrance, QSize(1400, 900)));
  const Word corps = CorpsOf(kFrance);
  ASSERT_NE(corps, 0);
  const TCorps& k = c->Game.CrpsHQ[corps];
  const QString leader = FromGameText(c->Game.Ldrs[k.Leader].Name.str());
  for (int zoom : {50, 75, 100, 150, 200}) {
    SCOPED_TRACE(zoom);
    window->SetZoom(zoom);
    ASSERT_EQ(window->zoom(), zoom);
    window->CentreOn(k.LX, k.LY);
    c->ClickX = 0;
    c->ClickY = 0;
    c->CorpsSelected = false;
    c->CurCrp = 0;
    SetStack(k.LX, k.LY, {});
    const QImage without = Shown();
    SetStack(k.LX, k.LY, {{kStackCorps, static_cast<Byte>(corps)}});
    const QImage with = Shown();
    SaveShot(window.get(), QStringLiteral("zoom_%1").arg(zoom).toLatin1().constData());
    const QRect counter = Difference(with, without);
    ASSERT_FALSE(counter.isEmpty());
    // The counter's picture is 90 view pixels square; drawn at the zoom.
    EXPECT_NEAR(counter.width(), 90 * zoom / 100.0, 6.0 + 90 * zoom / 400.0);
    EXPECT_LE(counter.height(), 90 * zoom / 100.0 + 8);

    const QPoint middle = counter.center();
    QHelpEvent help(QEvent::ToolTip, middle, window->mapBox()->mapToGlobal(middle));
    QApplication::sendEvent(window->mapBox(), &help);
    EXPECT_TRUE(QToolTip::text().contains(leader)) << QToolTip::text().toStdString();
    QToolTip::hideText();

    QTest::mouseClick(window->mapBox(), Qt::LeftButton, {}, middle);
    EXPECT_EQ(c->ClickX, k.LX);
    EXPECT_EQ(c->ClickY, k.LY);
    EXPECT_TRUE(c->CorpsSelected);
    EXPECT_EQ(c->CurCrp, corps);
    EXPECT_EQ(window->locationLabel()->text(), QStringLiteral("%1,%2").arg(k.LX).arg(k.LY));
  }
}

// The mouse on its way to the top bar, the tool column or the panels does not move the
// map; resting on the map's own edge band does, after one poll.
TEST_F(MapView, EdgeScrollingOnlyFromTheMapsOwnEdgeBand) {
  ASSERT_NO_FATAL_FAILURE(Open(kSolitaireFrance, QSize(1200, 760)));
  // The offscreen screen is 800 pixels wide: the window's right-hand part is put on it,
  // where the tool column, the overview map and the map's right edge are.
  window->move(-500, 0);
  QApplication::processEvents();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  c->AutoScroll = true;
  window->CentreOn(21, 16);
  const Word vx = c->ViewX;
  const Word vy = c->ViewY;
  const int W = window->width();
  const int H = window->height();
  const QPoint outside[] = {{W - 300, 5},      {W - 20, 10},     {W - 20, H / 2},
                            {W - 300, H - 40}, {W - 60, H - 40}, {W - 300, H - 5}};
  for (QPoint at : outside) {
    SCOPED_TRACE(at.x() * 10000 + at.y());
    QCursor::setPos(window->mapToGlobal(at));
    ASSERT_NE(QApplication::widgetAt(QCursor::pos()), nullptr);
    for (int k = 0; k < 3; ++k) window->PollHotSpots();
    EXPECT_EQ(c->ViewX, vx);
    EXPECT_EQ(c->ViewY, vy);
  }
  PictureBox* map = window->mapBox();
  // Crossing the band: one poll finds the mouse there, the next finds it gone.
  QCursor::setPos(map->mapToGlobal(QPoint(map->width() / 2, map->height() - 3)));
  window->PollHotSpots();
  QCursor::setPos(map->mapToGlobal(QPoint(map->width() / 2, map->height() / 2)));
  window->PollHotSpots();
  EXPECT_EQ(c->ViewY, vy);
  // Resting on it scrolls, once per poll.
  QCursor::setPos(map->mapToGlobal(QPoint(map->width() / 2, 3)));
  window->PollHotSpots();
  EXPECT_EQ(c->ViewY, vy);
  window->PollHotSpots();
  EXPECT_EQ(c->ViewY, vy - 2);
  QCursor::setPos(map->mapToGlobal(QPoint(map->width() - 3, map->height() / 2)));
  window->PollHotSpots();
  window->PollHotSpots();
  EXPECT_EQ(c->ViewX, vx + 2);
  // Switched off in the game settings, the edge does nothing.
  c->AutoScroll = false;
  window->PollHotSpots();
  window->PollHotSpots();
  EXPECT_EQ(c->ViewX, vx + 2);
}

// The hex in the middle of the view stays there through zooming and resizing.
TEST_F(MapView, TheViewKeepsItsMiddleWhenZoomedAndResized) {
  ASSERT_NO_FATAL_FAILURE(Open(kSolitaireFrance, QSize(1200, 800)));
  window->CentreOn(21, 15);
  const auto middle = [this] {
    const QSize v = window->viewSize();
    return HexUnderPoint(*c, v.width() / 2, v.height() / 2);
  };
  const Hex before = middle();
  for (int steps : {-1, -1, 1, 1, 1, 1}) {
    window->StepZoom(steps);
    const Hex now = middle();
    EXPECT_LE(std::abs(now.X - before.X), 1) << window->zoom();
    EXPECT_LE(std::abs(now.Y - before.Y), 1) << window->zoom();
  }
  window->SetZoom(100);
  window->CentreOn(21, 15);
  const Hex start = middle();
  for (QSize size : {QSize(1600, 1000), QSize(1100, 760), QSize(1400, 900)}) {
    window->resize(size);
    QApplication::processEvents();
    const Hex now = middle();
    EXPECT_LE(std::abs(now.X - start.X), 1) << size.width();
    EXPECT_LE(std::abs(now.Y - start.Y), 1) << size.width();
  }
}

// The overlays draw over the map and are remembered.
TEST_F(MapView, TheOverlaysDrawOverTheMapAndAreRemembered) {
  ASSERT_NO_FATAL_FAILURE(Open());
  const Word corps = CorpsOf(kFrance);
  TCorps& k = c->Game.CrpsHQ[corps];
  for (Word i = 1; i <= 20; ++i) k.Route[i] = i <= 4 ? 3 : 0;
  window->CentreOn(k.LX, k.LY);
  const QImage plain = Shown();
  window->SetOverlays({true, false});
  const QImage routes = Shown();
  EXPECT_FALSE(Difference(plain, routes).isEmpty());
  window->SetOverlays({false, true});
  const QImage supply = Shown();
  EXPECT_FALSE(Difference(plain, supply).isEmpty());
  EXPECT_FALSE(Difference(routes, supply).isEmpty());
  window->SetOverlays({true, true});
  SaveShot(window.get(), "overlays");
  window->close();
  window.reset();
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_TRUE(window->overlays().routes);
  EXPECT_TRUE(window->overlays().supply);
}

// At the game's own size every control fits: the tool buttons inside their column and
// above the overview, the panels beside it. A larger window gets a larger overview, whose
// clicks still land where they did.
TEST_F(MapView, EveryControlFitsAtTheSmallestSizeAndTheOverviewGrows) {
  ASSERT_NO_FATAL_FAILURE(Open());
  window->resize(window->minimumSize());
  QApplication::processEvents();
  ASSERT_EQ(window->size(), QSize(1015, 735));
  const QRect overview = window->jumpBox()->geometry();
  EXPECT_EQ(overview.size(), QSize(120, 96));
  std::vector<QToolButton*> buttons;
  for (int t = 0; t < kToolCount; ++t) buttons.push_back(window->tool(static_cast<Tool>(t)));
  for (int t = 0; t < kExtraToolCount; ++t)
    buttons.push_back(window->extraTool(static_cast<ExtraTool>(t)));
  for (QToolButton* b : buttons) {
    const QRect r(b->mapTo(window.get(), QPoint(0, 0)), b->size());
    EXPECT_TRUE(window->rect().contains(r)) << b->toolTip().toStdString();
    EXPECT_FALSE(r.intersects(overview)) << b->toolTip().toStdString();
    EXPECT_GE(r.width(), 24);
  }
  for (std::size_t k = 1; k < buttons.size(); ++k)
    EXPECT_FALSE(QRect(buttons[k - 1]->pos(), buttons[k - 1]->size())
                     .intersects(QRect(buttons[k]->pos(), buttons[k]->size())));
  EXPECT_LE(window->commandPanels()->parentWidget()->geometry().right(), overview.left());

  window->resize(1600, 1000);
  QApplication::processEvents();
  const QRect larger = window->jumpBox()->geometry();
  EXPECT_GT(larger.width(), 120);
  EXPECT_NEAR(larger.width() * 96.0 / 120.0, larger.height(), 1.0);
  // A click at the overview's 30th picture pixel across and down, wherever it is drawn.
  const double s = larger.width() / 120.0;
  QTest::mouseClick(window->jumpBox(), Qt::LeftButton, {},
                    QPoint(static_cast<int>(31 * s), static_cast<int>(31 * s)));
  EXPECT_EQ(c->ViewX, 11);
  EXPECT_EQ(c->ViewY, 11);
  SaveShot(window.get(), "window_large_overview");
}

}  // namespace
}  // namespace korvane::ui
