// replay: what a recorded game holds, the game at any of its moments, and that moment as
// a saved game to play on from.
#include <QGuiApplication>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "campaign_run.h"
#include "commands.h"
#include "files/game_files.h"
#include "files/live_checks.h"
#include "flow/victory.h"
#include "headless_frontend.h"
#include "replay/reader.h"
#include "state/calendar.h"
#include "state/codes.h"
#include "state/geometry.h"
#include "ui/after_action_report.h"
#include "ui/artwork.h"

namespace korvane::tool {

namespace fs = std::filesystem;

namespace {

struct ReplayOptions {
  fs::path file;
  std::optional<long> at;
  std::optional<fs::path> save;
  std::optional<fs::path> frames;
  std::optional<fs::path> aar;
  std::optional<fs::path> dataDir;
  ui::ReplayView view = ui::ReplayView::Truth;
  bool viewGiven = false;
  ui::FrameEvery every = ui::FrameEvery::Period;
  bool everyGiven = false;
};

int Usage(const std::string& message) {
  std::fprintf(stderr, "korvane-tool replay: %s\n%s", message.c_str(), kReplayUsage);
  return kExitUsage;
}

std::string ParseOptions(const std::vector<std::string>& args, ReplayOptions& o) {
  if (args.empty()) return "no replay file given";
  o.file = args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--at") {
      if (!hasValue) return "--at takes a number of periods";
      const std::string& v = args[++i];
      std::size_t used = 0;
      long n = -1;
      try {
        n = std::stol(v, &used, 10);
      } catch (...) {
        used = 0;
      }
      if (used != v.size() || n < 0 || n > 1000000) return "--at takes a number of periods";
      o.at = n;
    } else if (a == "--save") {
      if (!hasValue) return "--save needs a name";
      o.save = fs::path(args[++i]);
    } else if (a == "--frames") {
      if (!hasValue) return "--frames needs a folder";
      o.frames = fs::path(args[++i]);
    } else if (a == "--aar") {
      if (!hasValue) return "--aar needs a file";
      o.aar = fs::path(args[++i]);
    } else if (a == "--data-dir") {
      if (!hasValue) return "--data-dir needs a folder";
      o.dataDir = fs::path(args[++i]);
    } else if (a == "--view") {
      const std::string v = hasValue ? args[++i] : "";
      if (v == "truth")
        o.view = ui::ReplayView::Truth;
      else if (v == "france")
        o.view = ui::ReplayView::France;
      else if (v == "prussia")
        o.view = ui::ReplayView::Prussia;
      else
        return "--view takes truth, france or prussia";
      o.viewGiven = true;
    } else if (a == "--every") {
      const std::string v = hasValue ? args[++i] : "";
      if (v == "pulse")
        o.every = ui::FrameEvery::Pulse;
      else if (v == "period")
        o.every = ui::FrameEvery::Period;
      else if (v == "day")
        o.every = ui::FrameEvery::Day;
      else
        return "--every takes pulse, period or day";
      o.everyGiven = true;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  if (o.everyGiven && !o.frames) return "--every goes with --frames";
  if (o.viewGiven && !o.frames && !o.aar) return "--view goes with --frames or --aar";
  return "";
}

// The map picture for --frames and --aar: from --data-dir, else beside the replay, else
// in the current folder.
std::vector<fs::path> PictureFolders(const ReplayOptions& o) {
  if (o.dataDir) return {*o.dataDir};
  fs::path beside = o.file.parent_path();
  if (beside.empty()) beside = ".";
  return {beside, "."};
}

std::string When(const TDate& d) {
  return DateToText(d) + " " + std::string(PeriodText(d.Period));
}

std::string Commanders(const replay::ReplayHeader& h, Word side) {
  return std::string(h.human[side] ? "player" : "computer") + ", fog " +
         std::to_string(h.fog[side]);
}

}  // namespace

int RunReplay(const std::vector<std::string>& args) {
  ReplayOptions o;
  if (std::string problem = ParseOptions(args, o); !problem.empty()) return Usage(problem);

  auto replay = std::make_unique<Replay>();
  if (Status s = Replay::Open(o.file, *replay); !s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return kExitBadInput;
  }
  if (!replay->warning().empty()) std::fprintf(stderr, "warning: %s\n", replay->warning().c_str());

  const replay::ReplayHeader& h = replay->header();
  std::printf("replay %s\n", o.file.string().c_str());
  std::printf("recorded by korvane %s\n", h.programVersion.c_str());
  std::printf("scenario %s (%u), %s\n", Utf8(h.scenarioName).c_str(),
              static_cast<unsigned>(h.scenarioNbr), Utf8(h.scenarioFile).c_str());
  std::printf("france %s\n", Commanders(h, kFrance).c_str());
  std::printf("prussia %s\n", Commanders(h, kPrussia).c_str());
  std::string options;
  for (const std::string& name : h.options) options += (options.empty() ? "" : " ") + name;
  std::printf("options %s\n", options.empty() ? "none" : options.c_str());
  if (h.network)
    std::printf("network game, recorded on the machine playing %s\n",
                h.playerSide == kFrance ? "France" : "Prussia");
  std::printf("seed %" PRIu32 "\n", h.seed);

  const std::size_t last = replay->size() - 1;
  const replay::MomentInfo& first = replay->moment(0);
  const replay::MomentInfo& end = replay->moment(last);
  std::printf("moments %zu\n", replay->size());
  std::printf("from %s\n", When(first.date).c_str());
  std::printf("to %s\n", When(end.date).c_str());
  const long periods = PeriodIndex(end.date) - PeriodIndex(first.date);
  std::printf("periods %ld, days %ld\n", periods, (periods + 3) / 4);

  HeadlessFrontend ui;
  auto c = std::make_unique<Campaign>(ui);
  const std::vector<ReplayBattleResult> battles = replay->Battles();
  unsigned won[3] = {0, 0, 0};
  for (const ReplayBattleResult& b : battles) ++won[b.winner <= kSides ? b.winner : 0];
  std::printf("battles %zu: france won %u, prussia won %u, undecided %u\n", battles.size(),
              won[kFrance], won[kPrussia], won[0]);
  if (Status s = replay->StateAt(last, *c); !s) {
    std::fprintf(stderr, "%s: %s\n", o.file.string().c_str(), s.message().c_str());
    return kExitBadInput;
  }
  for (const ReplayBattleResult& b : battles) {
    Word town = 0, dist = 0;
    std::string near = "";
    if (FindNearestCity(*c, b.battle.x, b.battle.y, town, dist))
      near = " near " + Utf8(c->Game.Cities[town].Name.str());
    std::printf("battle %s at %u,%u%s: %s, %s\n", When(b.date).c_str(),
                static_cast<unsigned>(b.battle.x), static_cast<unsigned>(b.battle.y), near.c_str(),
                BattleKindName(b.battle.kind),
                b.winner == kFrance    ? "france won"
                : b.winner == kPrussia ? "prussia won"
                                       : "undecided");
  }
  std::printf("balance %d\n", static_cast<int>(c->Game.VPS.Current));
  if (end.gameOver)
    std::printf("verdict %s\n", ComposeVictoryScreen(*c).VictoryText19.c_str());
  else
    std::printf("verdict none: the replay ends before the campaign does\n");

  std::size_t chosen = last;
  if (o.at) {
    chosen = replay->MomentAfterPeriods(*o.at);
    if (Status s = replay->StateAt(chosen, *c); !s) {
      std::fprintf(stderr, "%s: %s\n", o.file.string().c_str(), s.message().c_str());
      return kExitBadInput;
    }
    std::printf("at moment %zu, %s\n", chosen, When(replay->moment(chosen).date).c_str());
  } else if (Status s = replay->StateAt(last, *c); !s) {
    std::fprintf(stderr, "%s: %s\n", o.file.string().c_str(), s.message().c_str());
    return kExitBadInput;
  }
  std::printf("state %016" PRIx64 "\n", StateHash(*c));

  if (o.save) {
    if (Status s = SaveGame(*c, *o.save); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return kExitBadInput;
    }
  }

  if (o.frames || o.aar) {
    // The pictures are drawn offscreen: the tool never needs a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char qtName[] = "korvane-tool";
    static char* qtArgv[] = {qtName, nullptr};
    QGuiApplication pictures(qtArgc, qtArgv);
    const ui::FilePicture map = ui::LoadFilePicture(PictureFolders(o), "map");
    if (!map.problem.isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(map.problem));
      return kExitBadInput;
    }
    if (o.frames) {
      std::size_t written = 0;
      if (Status s = ui::WriteReplayFrames(*replay, map.image, o.view, o.every, *o.frames, written);
          !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return kExitBadInput;
      }
      std::printf("frames %zu in %s\n", written, o.frames->string().c_str());
    }
    if (o.aar) {
      if (Status s = ui::WriteAfterActionReport(*replay, map.image, o.view, *o.aar); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return kExitBadInput;
      }
      std::printf("report %s\n", o.aar->string().c_str());
    }
  }
  return kExitOk;
}

}  // namespace korvane::tool
