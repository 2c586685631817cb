/*
 * Checks CopyText against a table of texts and widths, including that no byte at or past the width
 * changes. Also checks that CopyField stops reading an unterminated source at the field's width.
 */
#include "db/fixed_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kv::db {
namespace {

TEST(FixedFieldTest, CopyTextKeepsWidthMinusOneCharactersAndSaysWhenItCut) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t width;
    const char* want;
    bool cut;
  };
  // With width 5 the field keeps four characters, so "ABCDE" becomes "ABCD" and reports a cut;
  // width 1 leaves only the terminator.
  const Case kCases[] = {
      {"shorter", "AB", 5, "AB", false},
      {"width minus one", "ABCD", 5, "ABCD", false},
      {"exactly width", "ABCDE", 5, "ABCD", true},
      {"much longer", "ABCDEFGHIJ", 3, "AB", true},
      {"empty", "", 5, "", false},
      {"width one", "A", 1, "", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char buf[16];
    // Filling with 'X' makes any write past the width visible.
    std::memset(buf, 'X', sizeof buf);
    EXPECT_EQ(CopyText(buf, c.width, c.text), c.cut);
    EXPECT_EQ(std::string(buf), c.want);
    // Nothing past the field's width is touched.
    for (std::size_t i = c.width; i < sizeof buf; ++i) EXPECT_EQ(buf[i], 'X') << i;
  }
}

TEST(FixedFieldTest, CopyFieldReadsTheTextNoFurtherThanTheFieldHolds) {
  char field[4];
  // A source without a terminator inside the field's width.
  const char source[4] = {'W', 'X', 'Y', 'Z'};
  // strnlen is bounded at 3 here, so only "WXY" is read and the terminator goes at field[3].
  CopyField(field, source);
  EXPECT_EQ(std::string(field), "WXY");
  CopyField(field, "A");
  EXPECT_EQ(std::string(field), "A");
}

}  // namespace
}  // namespace kv::db
