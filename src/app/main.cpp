// The windowed game: the start screen, then the main window until the player leaves.
#include <QApplication>
#include <QCommandLineParser>
#include <QHostAddress>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <filesystem>
#include <memory>
#include <utility>

#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "state/campaign.h"
#include "ui/artwork.h"
#include "ui/main_window.h"

namespace {

bool AsksOnlyForText(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "--help" || a == "-h" || a == "-?" || a == "--help-all" || a == "--version" ||
        a == "-v")
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Usage and version need no window, so they must work where there is no display.
  std::unique_ptr<QCoreApplication> app;
  if (AsksOnlyForText(argc, argv))
    app = std::make_unique<QCoreApplication>(argc, argv);
  else
    app = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("korvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.01"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.korvane.Korvane"));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The Campaigns of Korvane : 1806"));
  parser.addHelpOption();
  parser.addVersionOption();
  // For screenshots and quick looks: skip the start screen and open a scenario directly.
  QCommandLineOption scenario(QStringLiteral("scenario"),
                              QStringLiteral("Start scenario N (1 Introduction, 2 1806, 3 "
                                             "Vellmar) without the start screen."),
                              QStringLiteral("N"));
  QCommandLineOption prussia(QStringLiteral("prussia"),
                             QStringLiteral("With --scenario: play Prussia instead of France."));
  QCommandLineOption view(QStringLiteral("view"), QStringLiteral("Open the map view at hex X,Y."),
                          QStringLiteral("X,Y"));
  QCommandLineOption zoom(QStringLiteral("zoom"),
                          QStringLiteral("Show the map at P percent (50, 75, 100, 150 or 200)."),
                          QStringLiteral("P"));
  QCommandLineOption size(QStringLiteral("size"),
                          QStringLiteral("Open the window W pixels wide and H high."),
                          QStringLiteral("WxH"));
  QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                QStringLiteral("Save a picture of the window to FILE and quit."),
                                QStringLiteral("FILE"));
  // A network game on an unusual network: where the hosted game listens, and where the
  // search for games is sent (a loopback broadcast keeps two games on one machine).
  QCommandLineOption hostAddress(
      QStringLiteral("host-address"),
      QStringLiteral("Network game: the address a hosted game listens on (default: every "
                     "address of this machine)."),
      QStringLiteral("ADDRESS"));
  QCommandLineOption searchBroadcast(
      QStringLiteral("search-broadcast"),
      QStringLiteral("Network game: where the search for games on the local network is sent "
                     "(default 255.255.255.255)."),
      QStringLiteral("ADDRESS"));
  QCommandLineOption replayFile(QStringLiteral("replay"),
                                QStringLiteral("Watch the replay FILE (a .kvr file)."),
                                QStringLiteral("FILE"));
  parser.addOption(replayFile);
  parser.addOption(scenario);
  parser.addOption(prussia);
  parser.addOption(view);
  parser.addOption(zoom);
  parser.addOption(size);
  parser.addOption(screenshot);
  parser.addOption(hostAddress);
  parser.addOption(searchBroadcast);
  parser.process(*app);
  // Each option is given once: with two values one would silently win.
  for (const QCommandLineOption* option :
       {&scenario, &view, &screenshot, &hostAddress, &searchBroadcast}) {
    if (parser.values(*option).size() > 1) {
      qCritical("--%s is given twice", qPrintable(option->names().first()));
      return 2;
    }
  }
  // A view the map does not have is refused, not quietly ignored.
  int viewX = 0, viewY = 0;
  if (parser.isSet(view)) {
    const QStringList xy = parser.value(view).split(QLatin1Char(','));
    bool okX = false, okY = false;
    if (xy.size() == 2) {
      viewX = xy[0].toInt(&okX);
      viewY = xy[1].toInt(&okY);
    }
    if (!okX || !okY || viewX < 1 || viewX > korvane::kMapColumns || viewY < 1 ||
        viewY > korvane::kMapRows) {
      qCritical("--view takes X,Y, a hex of the map (1..%d, 1..%d), not %s", korvane::kMapColumns,
                korvane::kMapRows, qPrintable(parser.value(view)));
      return 2;
    }
  }

  korvane::ui::InstallFontFallbacks();
  korvane::ui::MainWindow window(korvane::ui::FindDataLocations());
  korvane::Campaign& c = window.campaign();
  for (const auto& [option, place] :
       {std::pair{&hostAddress, &window.sessionPlaces.listen},
        std::pair{&searchBroadcast, &window.sessionPlaces.broadcast}}) {
    if (!parser.isSet(*option)) continue;
    const QHostAddress address(parser.value(*option));
    if (address.isNull()) {
      qCritical("--%s takes an IP address, not %s", qPrintable(option->names().first()),
                qPrintable(parser.value(*option)));
      return 2;
    }
    *place = address;
  }
  if (parser.isSet(replayFile)) {
    // Watching needs no game; "Play on from here" starts the saved game it wrote.
    const std::filesystem::path playOn =
        window.WatchReplay(nullptr, parser.value(replayFile).toStdString());
    if (playOn.empty()) return 0;
    korvane::StartChoices choices;
    choices.ScenChoice = korvane::kSavedGameChoice;
    choices.ChosenFile = playOn;
    if (const auto s = korvane::LoadStartChoice(c, choices); !s) {
      qCritical("%s", s.message().c_str());
      return 1;
    }
    if (const auto s = korvane::CompleteSetUp(c, choices); !s) {
      qCritical("%s", s.message().c_str());
      return 1;
    }
  } else if (parser.isSet(scenario)) {
    if (!window.pictureProblem().isEmpty()) {
      qCritical("%s", qPrintable(window.pictureProblem()));
      return 1;
    }
    korvane::StartChoices choices;
    const uint n = parser.value(scenario).toUInt();
    // Only the three scenarios start without the start screen; an edited or saved game
    // needs a file, which only the start screen asks for.
    if (n < korvane::kIntroductionChoice || n > korvane::kVellmarChoice) {
      qCritical("--scenario takes 1, 2 or 3, not %s", qPrintable(parser.value(scenario)));
      return 2;
    }
    choices.ScenChoice = static_cast<korvane::Word>(n);
    if (parser.isSet(prussia)) choices.SideChoice = korvane::kSolitairePrussia;
    if (const auto s = korvane::LoadStartChoice(c, choices); !s) {
      qCritical("%s", s.message().c_str());
      return 1;
    }
    if (const auto s = korvane::CompleteSetUp(c, choices); !s) {
      qCritical("%s", s.message().c_str());
      return 1;
    }
  } else if (!window.SetUp()) {
    return 0;
  }

  bool sized = false;
  if (parser.isSet(size)) {
    const QStringList wh = parser.value(size).toLower().split(QLatin1Char('x'));
    const int w = wh.size() == 2 ? wh[0].toInt() : 0;
    const int h = wh.size() == 2 ? wh[1].toInt() : 0;
    if (w <= 0 || h <= 0) {
      qCritical("--size takes WIDTHxHEIGHT, not %s", qPrintable(parser.value(size)));
      return 2;
    }
    window.resize(QSize(w, h).expandedTo(window.minimumSize()));
    sized = true;
  }
  if (const QScreen* display = QGuiApplication::primaryScreen())
    window.move(display->availableGeometry().center() - window.rect().center());
  if (window.startMaximized() && !sized)
    window.showMaximized();
  else
    window.show();
  window.StartPlaying();
  if (parser.isSet(zoom)) {
    const int percent = parser.value(zoom).toInt();
    if (std::find(std::begin(korvane::ui::kZoomSteps), std::end(korvane::ui::kZoomSteps),
                  percent) == std::end(korvane::ui::kZoomSteps)) {
      qCritical("--zoom takes 50, 75, 100, 150 or 200, not %s", qPrintable(parser.value(zoom)));
      return 2;
    }
    window.SetZoom(percent);
  }
  if (parser.isSet(view)) {
    c.ViewX = static_cast<korvane::Word>(viewX);
    c.ViewY = static_cast<korvane::Word>(viewY);
    window.PaintNow();
  }
  if (parser.isSet(screenshot)) {
    const QString file = parser.value(screenshot);
    QTimer::singleShot(300, &window, [&window, file] {
      if (!window.grab().save(file)) {
        qCritical("%s: the screenshot cannot be written", qPrintable(file));
        QApplication::exit(1);
        return;
      }
      QApplication::exit(0);
    });
  }
  return QApplication::exec();
}
