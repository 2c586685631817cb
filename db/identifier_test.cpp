/*
 * Checks IsPlainIdentifier on names at the 30-character limit and one past it, on bad first
 * characters, on separators and quotes, and on a letter outside ASCII.
 */
#include "db/identifier.h"

#include <gtest/gtest.h>

namespace kv::db {
namespace {

TEST(IdentifierTest, PlainIdentifiersAreLettersDigitsUnderscoreDollarAndHashALetterFirst) {
  struct Case {
    const char* name;
    bool plain;
  };
  // A leading digit or underscore fails even though both may follow the first letter.
  const Case kCases[] = {
      {"KVSYSTEM", true},
      {"Mnd_01$#", true},
      {"a", true},
      {"abcdefghijklmnopqrstuvwxyz0123", true},   // 30 characters
      {"abcdefghijklmnopqrstuvwxyz01234", false}, // 31 characters
      {"", false},
      {"1Mnd", false},
      {"_Mnd", false},
      {"Mnd 01", false},
      {"Mnd-01", false},
      {"Mnd'01", false},
      {"Mnd\"01", false},
      {"Mnd.01", false},
      {"M\xC3\xBCnd", false},  // a letter outside ASCII
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsPlainIdentifier(c.name), c.plain);
  }
}

}  // namespace
}  // namespace kv::db
