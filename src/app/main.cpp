// The windowed game: the start screen, then the main window until the player leaves.
#include <QApplication>
#include <QCommandLineParser>
#include <QHostAddress>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <utility>

#include "flow/map_interaction.h"
#include "flow/startup.h"
#include "korvane_version.h"
#include "state/campaign.h"
#include "ui/artwork.h"
#include "ui/main_window.h"
#include "ui/translations.h"

namespace {

// The options every Qt program takes (QApplication reads them itself); declared here so
// that reading ours first does not refuse them, and hidden from our usage.
void AddQtOptions(QCommandLineParser& parser) {
  for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                           "qwindowgeometry", "qwindowicon", "qwindowtitle", "style", "stylesheet",
                           "session", "display", "geometry", "qmljsdebugger"}) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// With no application object yet, Qt cannot name the program in the usage line.
QString Usage(const QCommandLineParser& parser) {
  return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("korvane"));
}

int UsageError(const QCommandLineParser& parser, const QString& problem) {
  std::fprintf(stderr, "korvane: %s\n\n%s", qPrintable(problem), qPrintable(Usage(parser)));
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The options are read before the window system starts: usage, version and a refused
  // option must work where there is no display, and leave nothing behind on disk.
  QCoreApplication::setApplicationName(QStringLiteral("korvane"));
  QCoreApplication::setApplicationVersion(QString::fromLatin1(korvane::kVersion));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("The Campaigns of Korvane : 1806"));
  // Qt's own options are single-dash words ("-platform offscreen").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  AddQtOptions(parser);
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
  if (!parser.parse(arguments)) return UsageError(parser, parser.errorText());
  if (parser.isSet(help)) {
    std::fputs(qPrintable(Usage(parser)), stdout);
    return 0;
  }
  if (parser.isSet(version)) {
    std::printf("korvane %s\n", korvane::kVersion);
    return 0;
  }
  if (!parser.positionalArguments().isEmpty())
    return UsageError(
        parser,
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
  // A second value would silently win over the first.
  for (const QCommandLineOption* option : {&scenario, &prussia, &view, &zoom, &size, &screenshot,
                                           &hostAddress, &searchBroadcast, &replayFile}) {
    if (parser.optionNames().count(option->names().first()) > 1)
      return UsageError(parser, QStringLiteral("--%1 is given twice").arg(option->names().first()));
  }
  for (const QCommandLineOption* option : {&hostAddress, &searchBroadcast}) {
    if (parser.isSet(*option) && QHostAddress(parser.value(*option)).isNull())
      return UsageError(parser, QStringLiteral("--%1 takes an IP address, not %2")
                                    .arg(option->names().first(), parser.value(*option)));
  }
  const uint scenarioNumber = parser.value(scenario).toUInt();
  // Only the three scenarios start without the start screen; an edited or saved game
  // needs a file, which only the start screen asks for.
  if (parser.isSet(scenario) &&
      (scenarioNumber < korvane::kIntroductionChoice || scenarioNumber > korvane::kVellmarChoice))
    return UsageError(
        parser, QStringLiteral("--scenario takes 1, 2 or 3, not %1").arg(parser.value(scenario)));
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
        viewY > korvane::kMapRows)
      return UsageError(parser, QStringLiteral("--view takes X,Y, a hex of the map (1..%1, "
                                               "1..%2), not %3")
                                    .arg(korvane::kMapColumns)
                                    .arg(korvane::kMapRows)
                                    .arg(parser.value(view)));
  }
  const int zoomPercent = parser.value(zoom).toInt();
  if (parser.isSet(zoom) &&
      std::find(std::begin(korvane::ui::kZoomSteps), std::end(korvane::ui::kZoomSteps),
                zoomPercent) == std::end(korvane::ui::kZoomSteps))
    return UsageError(
        parser,
        QStringLiteral("--zoom takes 50, 75, 100, 150 or 200, not %1").arg(parser.value(zoom)));
  QSize windowSize;
  if (parser.isSet(size)) {
    const QStringList wh = parser.value(size).toLower().split(QLatin1Char('x'));
    windowSize = QSize(wh.size() == 2 ? wh[0].toInt() : 0, wh.size() == 2 ? wh[1].toInt() : 0);
    if (windowSize.width() <= 0 || windowSize.height() <= 0)
      return UsageError(
          parser, QStringLiteral("--size takes WIDTHxHEIGHT, not %1").arg(parser.value(size)));
  }

  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.korvane.Korvane"));
  korvane::ui::InstallTranslations();

  korvane::ui::InstallFontFallbacks();
  korvane::ui::MainWindow window(korvane::ui::FindDataLocations());
  korvane::Campaign& c = window.campaign();
  for (const auto& [option, place] :
       {std::pair{&hostAddress, &window.sessionPlaces.listen},
        std::pair{&searchBroadcast, &window.sessionPlaces.broadcast}}) {
    if (parser.isSet(*option)) *place = QHostAddress(parser.value(*option));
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
    choices.ScenChoice = static_cast<korvane::Word>(scenarioNumber);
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

  const bool sized = parser.isSet(size);
  if (sized) window.resize(windowSize.expandedTo(window.minimumSize()));
  if (const QScreen* display = QGuiApplication::primaryScreen())
    window.move(display->availableGeometry().center() - window.rect().center());
  if (window.startMaximized() && !sized)
    window.showMaximized();
  else
    window.show();
  window.StartPlaying();
  if (parser.isSet(zoom)) window.SetZoom(zoomPercent);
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
