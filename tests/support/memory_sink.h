// A replay kept in memory, for tests that read back what the recorder wrote.
#pragma once

#include "replay/recorder.h"

namespace korvane::testing {

class MemorySink : public ReplayRecorder::Sink {
 public:
  explicit MemorySink(Bytes& out) : out_(out) {}
  Status Append(ByteView bytes) override {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return Status::Ok();
  }

 private:
  Bytes& out_;
};

}  // namespace korvane::testing
