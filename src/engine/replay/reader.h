// Reading a replay: its header, the list of its moments, and the game at any of them.
//
// Opening reads every entry once, checks each frame and the records it names, and keeps
// the changes of each moment with a whole image every few moments, so that the game at
// any moment is rebuilt from the nearest image before it and at most a few dozen small
// changes. A file cut short, or damaged part way, is read up to its last whole entry and
// says so in `warning()`; one without a sound header and first moment is refused.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/blocks.h"
#include "replay/replay_format.h"
#include "state/campaign.h"

namespace korvane {

// A battle with its outcome, as worked out from the moments around it.
struct ReplayBattleResult {
  std::size_t moment = 0;  // where the combat phase took it up
  replay::ReplayBattle battle;
  TDate date;
  Word winner = 0;  // the side whose count of won battles rose while it was fought; 0 none
};

class Replay {
 public:
  // Reads the replay at `path`; a file over 256 MB is refused unread.
  static Status Open(const std::filesystem::path& path, Replay& out);
  // Reads a replay from its bytes; `name` is used in the messages.
  static Status Parse(ByteView bytes, const std::string& name, Replay& out);

  const replay::ReplayHeader& header() const { return header_; }
  std::size_t size() const { return moments_.size(); }
  const replay::MomentInfo& moment(std::size_t i) const { return moments_[i].info; }
  // Non-empty when the file was read only up to an entry that was cut or damaged.
  const std::string& warning() const { return warning_; }

  // The shared game at moment `i`: its record and map, and the connection table.
  Status StateAt(std::size_t i, SharedGame& out) const;

  // The moment `periods` periods after the first, as a headless run stopped after that
  // many periods would rest: the first whole step at least that far on, or for 0 the
  // first orders phase; the last moment when the replay ends before it.
  std::size_t MomentAfterPeriods(long periods) const;
  // The first moment of a day ("Oct 14th 1806"-style dates compare as dates), or empty.
  std::optional<std::size_t> FirstMomentOn(const TDate& day) const;

  // Every battle with its winner, in the order they were fought.
  std::vector<ReplayBattleResult> Battles() const;

 private:
  struct Stored {
    replay::MomentInfo info;
    // For a moment of changes: unit numbers and their XOR bytes, one after another.
    Bytes changes;
    // Index into checkpoints_ of the image at or before this moment.
    std::size_t checkpoint = 0;
  };
  struct Checkpoint {
    std::size_t moment = 0;
    Bytes image;
  };

  replay::ReplayHeader header_;
  std::vector<Stored> moments_;
  std::vector<Checkpoint> checkpoints_;
  std::string warning_;
};

}  // namespace korvane
