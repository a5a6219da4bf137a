// The byte-layout document players and modders read must say what the code does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "files/layout_doc.h"

namespace korvane {
namespace {

// The file is opened in binary so that line endings are compared as stored, on every platform. A
// missing document stops the test at the ASSERT, before an empty text is compared.
TEST(LayoutDocument, CheckedInDocumentMatchesTheFieldLists) {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/docs/file-formats.md", std::ios::binary);
  ASSERT_TRUE(in) << "docs/file-formats.md is missing";
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), StoredLayoutDocument())
      << "regenerate it with: korvane-tool layout > docs/file-formats.md";
}

// A row reads offset, name, type, size in bytes, range and roles. Sizes cover the whole array:
// 8008 for `Cities` is 88 records of 91 bytes each.
TEST(LayoutDocument, NamesOffsetsTypesRangesAndChecksumRoles) {
  std::string doc = StoredLayoutDocument();
  EXPECT_NE(doc.find("## TBrigade (149 bytes)"), std::string::npos);
  EXPECT_NE(doc.find("| 37 | `Crp` | Byte | 1 | 0..18 | sum |\n"), std::string::npos);
  EXPECT_NE(doc.find("| 110 | `Route` | array[1..20] of Byte | 20 | 0..6 | sum |\n"),
            std::string::npos);
  EXPECT_NE(doc.find("| 175 | `Cities` | array[1..88] of TCities | 8008 |  |  |\n"),
            std::string::npos);
  EXPECT_NE(doc.find("| 5 | `Ground` | ShortInt | 1 | -10..10 | signed |\n"), std::string::npos);
}

}  // namespace
}  // namespace korvane
