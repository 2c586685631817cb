#include "lookup/vacation_figures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kv::lookup {
namespace {

TEST(FormatFigureTextTest, TwoDecimalsWithCommaRightAlignedWithSignColumn) {
  struct Case {
    double value;
    const char* want;
  };
  const Case kCases[] = {
      {0, "  0,00 "},
      {5, "  5,00 "},
      {-2.5, "  2,50-"},
      {12.75, " 12,75 "},
      {-120, "120,00-"},
      // A negative value that shows as 0,00 keeps its sign.
      {-0.001, "  0,00-"},
      {9.994, "  9,99 "},
      // The prefix follows the magnitude as shown at two decimals.
      {9.996, " 10,00 "},
      {10, " 10,00 "},
      {-10, " 10,00-"},
      {99.99, " 99,99 "},
      {99.996, "100,00 "},
      {-99.996, "100,00-"},
      {100, "100,00 "},
      {-100, "100,00-"},
      {999.99, "999,99 "},
      // 999.995 and more: the largest that fits, with its sign.
      {999.995, "999,99 "},
      {1000, "999,99 "},
      {-1000, "999,99-"},
      {1e300, "999,99 "},
  };
  for (const Case& c : kCases) {
    char text[kFigureWidth + 1];
    std::memset(text, '#', sizeof text);
    FormatFigureText(c.value, text);
    EXPECT_EQ(std::string(text), c.want) << c.value;
    EXPECT_EQ(text[kFigureWidth], '#') << c.value << ": written past the field";
  }
}

}  // namespace
}  // namespace kv::lookup
