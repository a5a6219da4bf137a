// The computer opponent's starting personalities: the three French and the three
// Prussian ones, each nation in its own file in the history text form
// (`AI.FrenchPersonality[1].Strat = 1`, ...), merged into the empty history record that
// every scenario's history files start from.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "state/history_record.h"

namespace korvane::campaign {

// Reads personalities/french.txt and personalities/prussian.txt. A missing file leaves
// that nation's personalities empty and says so in `notes`; a file that sets anything but
// its own nation's personalities is refused.
std::unique_ptr<TAI> ReadPersonalities(const std::filesystem::path& dir,
                                       const std::string& shownDir,
                                       std::vector<std::string>& notes);

}  // namespace korvane::campaign
