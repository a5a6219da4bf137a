// The byte layout of every stored record, written out as a document from the same field
// lists the readers and writers use, so the document cannot drift from the code.
#pragma once

#include <string>

namespace korvane {

// Markdown: one table per record with each field's offset, type, size and legal range.
std::string StoredLayoutDocument();

}  // namespace korvane
