// What the fuzz targets share: a campaign with the headless screen, and a check that
// holds whatever the input was.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "files/byte_layout.h"
#include "headless_frontend.h"
#include "state/campaign.h"

namespace korvane::fuzz {

// A fault the input must never cause; the fuzzer keeps the input that caused it.
inline void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  std::abort();
}

// A refusal is one line for the player: never empty, never spread over lines.
inline void RequireOneLine(const std::string& message) {
  Require(!message.empty(), "an empty refusal");
  Require(message.find('\n') == std::string::npos, "a refusal of several lines: " + message);
}

inline ByteView View(const std::uint8_t* data, std::size_t size) {
  return ByteView(data, size);
}

}  // namespace korvane::fuzz
