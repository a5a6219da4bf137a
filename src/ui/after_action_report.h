// The after-action report: one self-contained HTML page (pictures inline, no script, no
// link outside it) with a map of each day in the chosen view, the battles, the charts of
// the balance, strength and losses, and the dispatches of one side or both. The viewer's
// "Export after-action report" and 'korvane-tool replay --aar' write the same page.
#pragma once

#include <QImage>
#include <filesystem>

#include "files/blocks.h"
#include "replay/reader.h"
#include "ui/replay_viewer.h"

namespace korvane::ui {

// `view` chooses the maps and the dispatches: the truth gives both sides' dispatches.
Status WriteAfterActionReport(const Replay& replay, const QImage& mapPicture, ReplayView view,
                              const std::filesystem::path& out);

// How often --frames draws the map.
enum class FrameEvery { Pulse, Period, Day };

// One PNG map per chosen moment ("frame-0001.png" ...) into `dir`, at half the map's own
// size. Returns how many were written through `written`.
Status WriteReplayFrames(const Replay& replay, const QImage& mapPicture, ReplayView view,
                         FrameEvery every, const std::filesystem::path& dir, std::size_t& written);

}  // namespace korvane::ui
