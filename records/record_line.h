// One fixed-width record line, built in a line of blanks. Fields are written
// character by character from their first column, later ones over earlier
// ones, and nothing is ever written past the record's last column.
#ifndef KORVANTIS_RECORDS_RECORD_LINE_H_
#define KORVANTIS_RECORDS_RECORD_LINE_H_

#include <string_view>

#include "db/staging_table.h"

namespace kv::records {

class RecordLine {
 public:
  explicit RecordLine(int length);

  // The characters of text from column on, cut at the record's end.
  void Put(int column, std::string_view text);
  // The characters of a null-terminated field.
  void Put(int column, const char* field) { Put(column, std::string_view(field)); }
  // Blanks over columns [column, column + width).
  void Blank(int column, int width);
  bool IsBlank(int column, int width) const;
  // A yyyymmdd date from column on; "00000000" when its eight columns are
  // still blank afterwards.
  void PutDate(int column, const char* date);

  const char* c_str() const { return text_; }
  int length() const { return length_; }

 private:
  int length_;
  char text_[db::kStagedLineWidth];
};

}  // namespace kv::records

#endif  // KORVANTIS_RECORDS_RECORD_LINE_H_
