// A BadgeRow as a list of "Field=value" texts, so that a test compares every
// field at once and a failure names the fields that differ.
#ifndef KORVANTIS_TESTS_LOOKUPS_BADGE_ROW_FIELDS_H_
#define KORVANTIS_TESTS_LOOKUPS_BADGE_ROW_FIELDS_H_

#include <cstring>
#include <string>
#include <vector>

#include "lookup/badge_row.h"

namespace kv::test {

// A field's text up to its terminator; a field without one shows all its
// bytes and a marker, so that a missing terminator fails the comparison.
template <std::size_t N>
std::string FieldText(const char (&field)[N]) {
  std::size_t n = strnlen(field, N);
  std::string text(field, n);
  if (n == N) text += "<unterminated>";
  return text;
}

inline std::vector<std::string> RowFields(const lookup::BadgeRow& row) {
  std::vector<std::string> f;
  auto add = [&f](const char* name, const std::string& value) { f.push_back(std::string(name) + "=" + value); };
  add("AswNum", FieldText(row.AswNum));
  add("AswGvo", FieldText(row.AswGvo));
  add("AswGbi", FieldText(row.AswGbi));
  add("TimeFlag", FieldText(row.TimeFlag));
  add("AccessFlag", FieldText(row.AccessFlag));
  add("PnrSal", FieldText(row.PnrSal));
  add("PnrSpr", FieldText(row.PnrSpr));
  add("FixedCode", FieldText(row.FixedCode));
  add("AswBkl", FieldText(row.AswBkl));
  add("StoKtx", FieldText(row.StoKtx));
  add("AwvSto", FieldText(row.AwvSto));
  add("AswGrp", FieldText(row.AswGrp));
  add("AswPnr", FieldText(row.AswPnr));
  add("AswAan", FieldText(row.AswAan));
  add("AswAtp", FieldText(row.AswAtp));
  add("ZuoKst", FieldText(row.ZuoKst));
  add("ZuoAbt", FieldText(row.ZuoAbt));
  for (int k = 0; k < lookup::kDailyBalanceSlotCount; ++k)
    add(("DailyBalance" + std::to_string(k + 1)).c_str(), FieldText(row.DailyBalance[k]));
  add("UrvGur", FieldText(row.UrvGur));
  add("UtgGut", FieldText(row.UtgGut));
  add("UtgVtg", FieldText(row.UtgVtg));
  add("UrvRest", FieldText(row.UrvRest));
  add("UtgRtg", FieldText(row.UtgRtg));
  add("UrvVjr", FieldText(row.UrvVjr));
  for (int k = 0; k < lookup::kReaderSlotCount; ++k)
    add(("ReaderSlot" + std::to_string(k + 1)).c_str(), FieldText(row.ReaderSlots[k]));
  return f;
}

// Copies a test's text into a row field; the text must fit.
template <std::size_t N>
void SetField(char (&field)[N], const char* text) {
  std::size_t n = std::strlen(text);
  if (n >= N) n = N - 1;
  std::memcpy(field, text, n);
  field[n] = '\0';
}

// A row whose every field holds a sentinel text, so that a field an
// operation writes shows its new value and one it must leave shows "~".
inline lookup::BadgeRow SentinelRow() {
  lookup::BadgeRow row;
  lookup::ClearBadgeRow(&row);
  SetField(row.AswNum, "~");
  SetField(row.AswGvo, "~");
  SetField(row.AswGbi, "~");
  SetField(row.TimeFlag, "~");
  SetField(row.AccessFlag, "~");
  SetField(row.PnrSal, "~");
  SetField(row.PnrSpr, "~");
  SetField(row.FixedCode, "~");
  SetField(row.AswBkl, "~");
  SetField(row.StoKtx, "~");
  SetField(row.AwvSto, "~");
  SetField(row.AswGrp, "~");
  SetField(row.AswPnr, "~");
  SetField(row.AswAan, "~");
  SetField(row.AswAtp, "~");
  SetField(row.ZuoKst, "~");
  SetField(row.ZuoAbt, "~");
  for (auto& slot : row.DailyBalance) SetField(slot, "~");
  SetField(row.UrvGur, "~");
  SetField(row.UtgGut, "~");
  SetField(row.UtgVtg, "~");
  SetField(row.UrvRest, "~");
  SetField(row.UtgRtg, "~");
  SetField(row.UrvVjr, "~");
  for (auto& slot : row.ReaderSlots) SetField(slot, "~");
  return row;
}

}  // namespace kv::test

#endif  // KORVANTIS_TESTS_LOOKUPS_BADGE_ROW_FIELDS_H_
