/*
 * Splits the two lines of a configuration entry into fixed-size fields. SplitHeaderLine takes the
 * group from the header line, and SplitValueLine takes the number, key and value from the value
 * line; each copy goes through db::CopyText, and its result is kept as that field's cut flag.
 * ClearConfigEntryFields comes first so that every field starts empty and unset.
 * ConvertConfigNumber turns the number text into a 32-bit value that saturates at either end of
 * the range.
 */
#include "config/config_fields.h"

#include <cstring>
#include <string_view>

#include "db/ascii.h"
#include "db/fixed_field.h"

namespace kv::config {

namespace {

// end must not lie before begin; Between(p, p) gives an empty view.
std::string_view Between(const char* begin, const char* end) {
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

void ClearConfigEntryFields(ConfigEntryFields* fields) { std::memset(fields, 0, sizeof *fields); }

void SplitHeaderLine(const char* header, ConfigEntryFields* fields) {
  fields->group[0] = '\0';
  fields->group_cut = false;
  const char* first = std::strchr(header, ';');
  const char* second = first == nullptr ? nullptr : std::strchr(first + 1, ';');
  fields->header_short = second == nullptr;
  if (second != nullptr) {
    // For "[PASS];DB;" the group is "DB"; with fewer than two ';' the group stays empty and
    // header_short is set.
    fields->group_cut = db::CopyText(fields->group, kFieldLimit + 1, Between(first + 1, second));
  }
}

void SplitValueLine(const char* value_line, ConfigEntryFields* fields) {
  const char* end = value_line + std::strlen(value_line);
  const char* first = std::strchr(value_line, ';');
  const char* second = first == nullptr ? nullptr : std::strchr(first + 1, ';');

  // Without any ';' the whole line is taken as the number text.
  const char* number_end = first == nullptr ? end : first;
  char number_text[kNumberFieldLimit + 1];
  fields->number_cut = db::CopyText(number_text, kNumberFieldLimit + 1, Between(value_line, number_end));
  fields->number = ConvertConfigNumber(number_text, kNumberFieldLimit);

  fields->value_line_short = second == nullptr;
  fields->key[0] = '\0';
  fields->value[0] = '\0';
  fields->key_cut = false;
  fields->value_cut = false;
  if (second != nullptr) {
    fields->key_cut = db::CopyText(fields->key, kFieldLimit + 1, Between(first + 1, second));
    // The value runs from the second ';' to the line's end, so any later ';' belongs to it:
    // "1;PASS;a;b" gives key "PASS" and value "a;b".
    fields->value_cut = db::CopyText(fields->value, kFieldLimit + 1, Between(second + 1, end));
  }
}

std::int32_t ConvertConfigNumber(const char* text, std::size_t length) {
  constexpr std::int64_t kMax = 2147483647;
  std::size_t i = 0;
  while (i < length && text[i] != '\0' && db::IsAsciiSpace(text[i])) ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Magnitudes are kept at most one past the limit, so nothing overflows.
  std::int64_t magnitude = 0;
  while (i < length && text[i] >= '0' && text[i] <= '9') {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Clamping at 2147483648 lets a negative text reach the lowest value: "-3000000000" returns
    // -2147483648, "3000000000" returns 2147483647, and a text without digits returns 0.
    if (magnitude > kMax + 1) magnitude = kMax + 1;
    ++i;
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(magnitude > kMax ? kMax : magnitude);
}

}  // namespace kv::config
