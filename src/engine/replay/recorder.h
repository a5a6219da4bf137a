// The recorder: every step of the game, as it happens, appended to a replay file.
//
// The turn driver hands it the campaign at the end of each of its steps (a movement
// pulse, an orders phase opened or ended, a battle of the combat phase, the end of a
// day). The recorder compares every record of the shared game with the copy it kept at
// the last entry and writes only the bytes that changed; the first entry holds the whole
// image, and the reader keeps images of its own along the way.
//
// Each entry is flushed to the file as soon as it is written: a crash leaves a replay that
// opens up to its last whole entry. A write that fails stops the recording and leaves the
// game alone; status() then says why.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/blocks.h"
#include "replay/replay_format.h"
#include "state/campaign.h"

namespace korvane {

class ReplayRecorder {
 public:
  // Where the entries go. The file sink appends to a file and flushes every entry.
  class Sink {
   public:
    virtual ~Sink() = default;
    virtual Status Append(ByteView bytes) = 0;
  };

  explicit ReplayRecorder(std::unique_ptr<Sink> sink);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // A recorder writing a new file at `path` (replacing one of that name). Empty with
  // `status` set when the file cannot be created.
  static std::unique_ptr<ReplayRecorder> ToFile(const std::filesystem::path& path, Status& status);

  // Writes the header and the first whole moment, and attaches the recorder to `c`, whose
  // driver then records every step. `c` must outlive the recording or be detached.
  void Begin(Campaign& c, const std::string& programVersion);
  // Records the campaign as it stands at the end of a step.
  void Record(const Campaign& c, replay::StepKind step);
  // The last moment; detaches the recorder. Further records are ignored.
  void Finish(Campaign& c);
  // Detaches the recorder without a last moment, for when `c` no longer holds the game
  // recorded (another game was loaded or set up in it).
  void Detach(Campaign& c);

  // A line a side's headquarters was told, kept for the next entry.
  void Note(Word side, std::string text);
  // Called before each entry is written, to note the lines told since the last one.
  std::function<void(ReplayRecorder&, const Campaign&)> collectLines;

  const Status& status() const { return status_; }
  // The file written to; empty for another sink.
  const std::filesystem::path& path() const { return path_; }
  std::size_t entries() const { return entries_; }
  std::size_t bytesWritten() const { return bytes_; }

 private:
  void Write(replay::EntryKind kind, const replay::PayloadWriter& payload);
  replay::MomentInfo Info(const Campaign& c, replay::StepKind step);

  std::unique_ptr<Sink> sink_;
  std::filesystem::path path_;
  Status status_ = Status::Ok();
  bool recording_ = false;
  Campaign* attached_ = nullptr;
  // The shared game and its stored image as of the last entry.
  std::unique_ptr<SharedGame> last_;
  Bytes image_;
  Bytes scratch_;
  replay::PayloadWriter payload_;
  std::vector<std::uint8_t> dirty_;  // per block of the shared game, this step
  std::vector<replay::ReplayLine> pendingLines_;
  Word lastBattle_ = 0;
  std::size_t entries_ = 0;
  std::size_t bytes_ = 0;
};

// The driver's hook: records `c` at the end of a step when a recorder is attached. A step
// ended inside another is recorded as an inner moment: in the window the movement ticks
// run inside the computer's planning, which lets pending events run, and over the
// network the other machine's messages change the game between nested steps. A headless
// run rests only between outermost steps.
void RecordStepEnd(const Campaign& c, bool outermost);

// The synchronisation round's hook: records `c` where a round with the other machine ends,
// on the authoritative machine when it hands the turn on and on the other when it takes
// it, so that the two replays of a network game hold the same moment at every round's end
// (the joining machine's driver does not run the host's movement, so its own steps alone
// would not line up with the host's).
void RecordRoundEnd(const Campaign& c);

}  // namespace korvane
