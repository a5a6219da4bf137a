// The window's own replays: every game played in the window is recorded into the
// player's data folder, which keeps the newest few dozen.
#pragma once

#include <QString>
#include <filesystem>
#include <memory>

#include "replay/recorder.h"
#include "ui/dispatches.h"

namespace korvane::ui {

inline constexpr int kReplaysKept = 50;

// "$XDG_DATA_HOME/korvane/replays" (~/.local/share/korvane/replays).
std::filesystem::path ReplayFolder();

// Starts recording `c` into a new file of `folder` named after the scenario and the
// time, with the player's dispatch log as the lines of the player's side; removes the
// oldest replays beyond `keep`. Empty when the file cannot be made (`problem` says why):
// the game then goes on unrecorded.
std::unique_ptr<ReplayRecorder> StartWindowRecording(Campaign& c, const DispatchLog& log,
                                                     const std::filesystem::path& folder,
                                                     QString& problem, int keep = kReplaysKept);

// Removes the oldest "*.kvr" files of `folder` beyond the newest `keep`.
void KeepNewestReplays(const std::filesystem::path& folder, int keep);

}  // namespace korvane::ui
