// Copies into the lookups' fixed-width fields: never past a field's width,
// always terminated.
#ifndef KORVANTIS_LOOKUP_FIXED_FIELD_H_
#define KORVANTIS_LOOKUP_FIXED_FIELD_H_

#include <cstddef>
#include <cstring>

namespace kv::lookup {

// At most N - 1 characters of text.
template <std::size_t N>
void CopyField(char (&field)[N], const char* text) {
  std::size_t n = strnlen(text, N - 1);
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// "%-3s" of an authorization class: left-aligned, blanks added up to three
// characters; a longer class is taken unchanged, as far as the field holds.
template <std::size_t N>
void FormatClass(char (&field)[N], const char* text) {
  static_assert(N > 3);
  std::size_t n = strnlen(text, N - 1);
  std::memcpy(field, text, n);
  while (n < 3) field[n++] = ' ';
  field[n] = '\0';
}

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_FIXED_FIELD_H_
