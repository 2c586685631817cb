// The lookups' fixed-width fields: copies (db/fixed_field.h) and the
// authorization class's layout.
#ifndef KORVANTIS_LOOKUP_FIXED_FIELD_H_
#define KORVANTIS_LOOKUP_FIXED_FIELD_H_

#include <cstddef>
#include <cstring>

#include "db/fixed_field.h"

namespace kv::lookup {

using db::CopyField;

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
