// Small helpers for the texts the rules compose for the screen.
#pragma once

#include <cstddef>
#include <string>

namespace korvane {

// The text cut to at most `limit` characters, as the fixed-width lines of the windows
// and reports hold it.
inline std::string Cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

}  // namespace korvane
