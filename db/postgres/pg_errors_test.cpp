/*
 * Checks each table entry, the connection class, null and empty states, and the base-36 fallback
 * of MapPgError. It then sweeps every state class to show that none maps to success or to no-row.
 * It also checks which connect messages count as refused logons.
 */
#include "db/postgres/pg_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "db/sql_status.h"

namespace kv::db {
namespace {

TEST(PgErrorsTest, MapsSqlStatesToTheRuntimeCodes) {
  struct Case {
    const char* sqlstate;
    int want;
  };
  // The fallback expectations spell out the base-36 sum: "57014" has digits 5, 7, 0, 1, 4, and in
  // "22P05" the letter P counts as 25.
  const Case cases[] = {
      {"23505", kSqlDupKey},      {"42P01", kSqlNoTable},     {"42703", kSqlBadIdent},
      {"3F000", kSqlNoSchema},    {"28P01", kSqlLogonDenied}, {"28000", kSqlLogonDenied},
      {"55P03", kSqlLockWaitTimeout},
      // query_canceled: no timeout of the session gives it, so it is not a wait.
      {"57014", -(((((5 * 36) + 7) * 36 + 0) * 36 + 1) * 36 + 4)},
      {"08006", -3113},           {nullptr, -3113},           {"", -3113},
      // 22P05 untranslatable character, 42601 syntax error: base 36.
      {"22P05", -(((((2 * 36) + 2) * 36 + 25) * 36 + 0) * 36 + 5)},
      {"42601", -(((((4 * 36) + 2) * 36 + 6) * 36 + 0) * 36 + 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sqlstate == nullptr ? "null" : c.sqlstate);
    EXPECT_EQ(MapPgError(c.sqlstate), c.want);
  }
}

TEST(PgErrorsTest, NoStateMapsToSuccessOrNoRow) {
  // Only digits and upper-case letters are swept, the characters Base36 gives a nonzero value.
  const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string state = "00000";
  // Every class (first two characters) with a few subclasses.
  for (char a : std::string(digits)) {
    for (char b : std::string(digits)) {
      for (const char* tail : {"000", "001", "P01", "ZZZ"}) {
        state = std::string{a, b} + tail;
        int mapped = MapPgError(state.c_str());
        // ASSERT stops at the first bad state, which the stream names, rather than reporting
        // thousands of failures.
        ASSERT_LT(mapped, 0) << state;
        ASSERT_NE(mapped, kSqlNoRow) << state;
      }
    }
  }
}

TEST(PgErrorsTest, ConnectRefusalsAreLogonDeniedAndTheRestNoService) {
  struct Case {
    const char* message;
    int want;
  };
  // The "database ... does not exist" message lacks the role prefix, so it stays kSqlNoService
  // despite sharing the "does not exist" fragment.
  const Case cases[] = {
      {"FATAL:  password authentication failed for user \"kvtest\"", kSqlLogonDenied},
      {"fe_sendauth: no password supplied", kSqlLogonDenied},
      {"FATAL:  role \"nosuch\" does not exist", kSqlLogonDenied},
      {"FATAL:  no pg_hba.conf entry for host \"127.0.0.1\"", kSqlLogonDenied},
      {"FATAL:  database \"kv\" does not exist", kSqlNoService},
      {"could not connect to server: Connection refused", kSqlNoService},
      {"timeout expired", kSqlNoService},
      {nullptr, kSqlNoService},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message == nullptr ? "null" : c.message);
    EXPECT_EQ(MapPgConnectError(c.message), c.want);
  }
}

}  // namespace
}  // namespace kv::db
