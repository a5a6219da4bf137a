// The dispatch log kept beside a saved game: its "log" companion, written with the save
// and its autosave (files/game_files.h) and read back when the game is continued.
//
// It is a companion of the save, not part of its record, whose layout is fixed and
// shared with the other machine of a network game. It is plain text, one entry a line
// ("when", a tab, "text", with backslash escapes), so that a player can read it too.
#pragma once

#include <filesystem>
#include <string>

#include "ui/dispatches.h"

namespace korvane::ui {

// The first `count` entries of `log` as the companion holds them.
std::string EncodeLog(const DispatchLog& log, std::size_t count);

// The entries of a companion's text; a damaged line is skipped.
DispatchLog DecodeLog(const std::string& text);

// Replaces `log` with the companion of the save chosen as `chosen`. False (and `log`
// left as it was) when the save has none or it cannot be read; an oversized file is
// refused.
bool ReadLogBeside(const std::filesystem::path& chosen, DispatchLog& log);

}  // namespace korvane::ui
