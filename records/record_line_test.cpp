#include "records/record_line.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::records {
namespace {

TEST(RecordLineTest, StartsAsBlanksOfItsLength) {
  EXPECT_EQ(std::string(RecordLine(5).c_str()), "     ");
  EXPECT_EQ(std::string(RecordLine(0).c_str()), "");
}

TEST(RecordLineTest, WritesFromTheColumnAndNeverPastTheLastOne) {
  struct Case {
    int column;
    const char* text;
    const char* want;
  };
  const Case kCases[] = {
      {0, "AB", "AB      "},
      {6, "XY", "      XY"},
      {6, "XYZ", "      XY"},         // cut at the end of the record
      {0, "ABCDEFGHIJ", "ABCDEFGH"},  // a long field fills the record and stops
      {8, "X", "        "},           // a column past the end writes nothing
      {-1, "X", "        "},
      {3, "", "        "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
    RecordLine line(8);
    line.Put(c.column, c.text);
    EXPECT_EQ(std::string(line.c_str()), c.want);
  }
}

TEST(RecordLineTest, DateGivesZerosOnlyWhereItsColumnsStayBlank) {
  RecordLine line(20);
  line.PutDate(2, "20261211");
  line.PutDate(11, "");
  EXPECT_EQ(std::string(line.c_str()), "  20261211 00000000 ");

  // A badge number running into the date's columns is no blank date.
  RecordLine covered(12);
  covered.Put(0, "ABCDEF");
  covered.PutDate(4, "");
  EXPECT_EQ(std::string(covered.c_str()), "ABCDEF      ");
}

TEST(RecordLineTest, BlankAndIsBlankStayInsideTheRecord) {
  RecordLine line(6);
  line.Put(0, "ABCDEF");
  line.Blank(4, 10);
  EXPECT_EQ(std::string(line.c_str()), "ABCD  ");
  EXPECT_TRUE(line.IsBlank(4, 10));
  EXPECT_FALSE(line.IsBlank(3, 2));
}

}  // namespace
}  // namespace kv::records
