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
#include "command_line.h"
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

// Every option of replay, in the order --help lists them.
CommandSyntax ReplaySyntax(ReplayOptions& o) {
  auto folder = [](std::optional<fs::path>& into) {
    return [&into](const std::string& v) {
      into = fs::path(v);
      return std::string();
    };
  };
  return {"replay",
          "<file> [options]",
          "prints what a replay holds (who played, the dates, the battles, the verdict) and ends "
          "with the 'state <hash>' line of its last moment, the hash simulate prints; a replay "
          "cut short is read up to its last whole entry, with a warning",
          {{"--at", "N",
            "the moment N periods after the start instead, where 'simulate --periods N' stops",
            [&o](const std::string& v) {
              long long n = 0;
              if (!ParseWholeNumber(v, 0, 1000000, n))
                return std::string("--at takes a number of periods");
              o.at = static_cast<long>(n);
              return std::string();
            }},
           {"--save", "OUT", "write that moment as a saved game: OUT.ADX, OUT.AMX, cnxn.ACX",
            folder(o.save)},
           {"--frames", "DIR", "write PNG maps into DIR: frame-0001.png ...", folder(o.frames)},
           {"--every", "pulse|period|day", "with --frames: how often (default period)",
            [&o](const std::string& v) {
              if (v == "pulse")
                o.every = ui::FrameEvery::Pulse;
              else if (v == "period")
                o.every = ui::FrameEvery::Period;
              else if (v == "day")
                o.every = ui::FrameEvery::Day;
              else
                return std::string("--every takes pulse, period or day");
              o.everyGiven = true;
              return std::string();
            }},
           {"--view", "truth|france|prussia",
            "the map of --frames and --aar: the truth, or what that side's headquarters saw "
            "under its fog (default truth)",
            [&o](const std::string& v) {
              if (v == "truth")
                o.view = ui::ReplayView::Truth;
              else if (v == "france")
                o.view = ui::ReplayView::France;
              else if (v == "prussia")
                o.view = ui::ReplayView::Prussia;
              else
                return std::string("--view takes truth, france or prussia");
              o.viewGiven = true;
              return std::string();
            }},
           {"--aar", "OUT.html",
            "write a self-contained after-action report: a map of each day, the battles, the "
            "charts, the dispatches",
            folder(o.aar)},
           {"--data-dir", "DIR", "where map.png is (default: beside the replay, then here)",
            folder(o.dataDir)}}};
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
  const CommandSyntax syntax = ReplaySyntax(o);
  std::vector<std::string> operands;
  if (std::optional<int> stop = ReadArguments(syntax, args, operands)) return *stop;
  if (operands.empty()) return UsageError(syntax, "no replay file given");
  if (operands.size() > 1) return UsageError(syntax, "one replay file at a time");
  o.file = operands[0];
  if (o.everyGiven && !o.frames) return UsageError(syntax, "--every goes with --frames");
  if (o.viewGiven && !o.frames && !o.aar)
    return UsageError(syntax, "--view goes with --frames or --aar");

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
