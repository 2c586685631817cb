/*
 * Checks that FormatBalanceText turns a signed count of minutes into hours and minutes with a
 * decimal comma, right-aligned, followed by a sign column. For example, -61 is 1 hour 1 minute and
 * gives "  1,01-". From 60000 minutes (1000 hours) up to the int32 extremes, the output is
 * "999,59" with the value's sign.
 */
#include "lookup/daily_balances.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace kv::lookup {
namespace {

TEST(FormatBalanceTextTest, HoursAndMinutesRightAlignedWithSignColumn) {
  struct Case {
    std::int32_t minutes;
    const char* want;
  };
  const Case kCases[] = {
      {0, "  0,00 "},
      {61, "  1,01 "},
      {-1, "  0,01-"},
      {-59, "  0,59-"},
      {-61, "  1,01-"},
      {599, "  9,59 "},
      {-599, "  9,59-"},
      {600, " 10,00 "},
      {-600, " 10,00-"},
      {3599, " 59,59 "},
      {5999, " 99,59 "},
      {-5999, " 99,59-"},
      {6000, "100,00 "},
      {-6000, "100,00-"},
      {59999, "999,59 "},
      {-59999, "999,59-"},
      // 1000 hours and more: the largest that fits, with its sign.
      {60000, "999,59 "},
      {-60000, "999,59-"},
      {60061, "999,59 "},
      {std::numeric_limits<std::int32_t>::max(), "999,59 "},
      {std::numeric_limits<std::int32_t>::min(), "999,59-"},
  };
  for (const Case& c : kCases) {
    // The buffer is one byte larger than the slot, so that last byte acts as a guard.
    char text[kFigureWidth + 1];
    // Prefilling with '#' makes a missing terminator or a stray write visible.
    std::memset(text, '#', sizeof text);
    FormatBalanceText(c.minutes, text);
    EXPECT_EQ(std::string(text), c.want) << c.minutes;
    EXPECT_EQ(text[kFigureWidth], '#') << c.minutes << ": written past the slot";
  }
}

}  // namespace
}  // namespace kv::lookup
