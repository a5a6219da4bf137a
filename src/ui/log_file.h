// The dispatch log kept beside a saved game: "<base>.log" next to "<base>.ADX" and
// "<base>.AMX", written with the pair and read back when the game is continued.
//
// It is a companion of the save, not part of its record, whose layout is fixed and
// shared with the other machine of a network game. It is plain text, one entry a line
// ("when", a tab, "text", with backslash escapes), so that a player can read it too.
#pragma once

#include <filesystem>

#include "ui/dispatches.h"

namespace korvane::ui {

// The companion of a save chosen as `chosen` (with or without its extension).
std::filesystem::path LogPathFor(const std::filesystem::path& chosen);

// Writes the first `count` entries of `log` beside the save through a temporary file
// and a rename, so that a crash leaves the old companion or the new one. False when it
// could not be written.
bool WriteLogBeside(const std::filesystem::path& chosen, const DispatchLog& log, std::size_t count);

// Replaces `log` with the companion's entries. False (and `log` left as it was) when the
// save has none or it cannot be read; a damaged line is skipped, an oversized file
// refused.
bool ReadLogBeside(const std::filesystem::path& chosen, DispatchLog& log);

}  // namespace korvane::ui
