// The one rule for names that the tool builds into SQL from data (schema and
// savepoint names): a plain identifier, which every engine takes unquoted.
#ifndef KORVANTIS_DB_IDENTIFIER_H_
#define KORVANTIS_DB_IDENTIFIER_H_

#include <cstddef>
#include <string_view>

#include "db/ascii.h"

namespace kv::db {

inline constexpr std::size_t kMaxIdentifierLength = 30;

// Letters, digits, '_', '$' and '#', at most 30 characters, a letter first.
inline bool IsPlainIdentifier(std::string_view name) {
  if (name.empty() || name.size() > kMaxIdentifierLength || !IsAsciiLetter(name[0])) return false;
  for (char c : name) {
    if (!IsIdentifierChar(c)) return false;
  }
  return true;
}

}  // namespace kv::db

#endif  // KORVANTIS_DB_IDENTIFIER_H_
