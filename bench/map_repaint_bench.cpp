// One full repaint of the map view: the 970 x 600 copy from the map picture, the grid and
// town labels, every symbol of a crowded view with its texts, and the orders overlay.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <memory>

#include "files/game_files.h"
#include "headless_frontend.h"
#include "state/campaign.h"
#include "state/codes.h"
#include "state/hex_stacks.h"
#include "ui/artwork.h"
#include "ui/map_painter.h"

namespace {

using namespace korvane;

struct Scene {
  HeadlessFrontend ui;
  std::unique_ptr<Campaign> c = std::make_unique<Campaign>(ui);
  ui::Artwork art;
  ui::MapPainter painter{art};
  QImage background{970, 600, QImage::Format_RGB32};
  bool ready = false;

  Scene() {
    c->DataDirs = {KORVANE_BUILD_DATA_DIR};
    if (!LoadScenario(*c, "Jena").ok()) return;
    for (Word x = c->Game.StartX; x <= c->Game.EndX; ++x)
      for (Word y = c->Game.StartY; y <= c->Game.EndY; ++y) c->Map[x][y].Active = true;
    c->PlayerSide = kFrance;
    c->Game.Sides[kFrance].Fog = 1;
    SetStackNmbr(*c);
    painter.SetMapPicture(QImage(QStringLiteral(KORVANE_BUILD_DATA_DIR "/map.png")));
    // The view over the French army, with one hex holding a full stack of fifteen.
    c->ViewX = 11;
    c->ViewY = 23;
    TerrainMap& cell = c->Map[16][27];
    cell.StackNmbr = 0;
    for (Word d = 1; d <= kDivisions && cell.StackNmbr < kStackSize; ++d) {
      if (!c->Game.Brgd[d].Active || c->Game.Brgd[d].Side != kFrance) continue;
      ++cell.StackNmbr;
      cell.Stack[1][cell.StackNmbr] = kStackDivision;
      cell.Stack[2][cell.StackNmbr] = static_cast<Byte>(d);
    }
    c->ShowHexGrid = true;
    c->ShowMapNames = true;
    c->MapMode = kMapOrders;
    c->ClickX = 16;
    c->ClickY = 27;
    c->DvnSelected = true;
    c->CurDvn = 1;
    c->ShowRoute = true;
    for (Word i = 1; i <= 6; ++i) c->PlannedRoute[i] = 2;
    ready = painter.HasMapPicture() && cell.StackNmbr == kStackSize;
  }
};

void BM_MapRepaint(benchmark::State& state) {
  static Scene scene;
  if (!scene.ready) {
    state.SkipWithError("the campaign or the map picture could not be loaded");
    return;
  }
  for (auto _ : state) {
    scene.painter.PaintMap(*scene.c, scene.background);
    benchmark::DoNotOptimize(scene.background.constBits());
  }
}
BENCHMARK(BM_MapRepaint)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  // Text needs the font database, which needs a GUI application; no display is used.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
