// Copies into fixed-width, null-terminated fields: never past a field's
// width, always terminated.
#ifndef KORVANTIS_DB_FIXED_FIELD_H_
#define KORVANTIS_DB_FIXED_FIELD_H_

#include <cstddef>
#include <cstring>
#include <string_view>

namespace kv::db {

// At most width - 1 characters of text, and a terminator. Returns whether
// the text had to be cut. REQUIRES: width > 0.
inline bool CopyText(char* field, std::size_t width, std::string_view text) {
  const bool cut = text.size() > width - 1;
  const std::size_t n = cut ? width - 1 : text.size();
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
  return cut;
}

// At most N - 1 characters of a null-terminated text; the text is read no
// further than that.
template <std::size_t N>
void CopyField(char (&field)[N], const char* text) {
  static_assert(N > 0);
  (void)CopyText(field, N, std::string_view(text, strnlen(text, N - 1)));
}

}  // namespace kv::db

#endif  // KORVANTIS_DB_FIXED_FIELD_H_
