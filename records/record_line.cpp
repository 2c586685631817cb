#include "records/record_line.h"

#include <algorithm>
#include <cstring>

namespace kv::records {

RecordLine::RecordLine(int length)
    : length_(std::clamp(length, 0, db::kStagedLineWidth - 1)) {
  std::memset(text_, ' ', static_cast<std::size_t>(length_));
  text_[length_] = '\0';
}

void RecordLine::Put(int column, std::string_view text) {
  if (column < 0 || column >= length_) return;
  std::size_t room = static_cast<std::size_t>(length_ - column);
  std::memcpy(text_ + column, text.data(), std::min(text.size(), room));
}

void RecordLine::Blank(int column, int width) {
  int end = std::min(column + width, length_);
  for (int i = std::max(column, 0); i < end; ++i) text_[i] = ' ';
}

bool RecordLine::IsBlank(int column, int width) const {
  int end = std::min(column + width, length_);
  for (int i = std::max(column, 0); i < end; ++i)
    if (text_[i] != ' ') return false;
  return true;
}

void RecordLine::PutDate(int column, const char* date) {
  constexpr int kDateWidth = 8;
  Put(column, date);
  if (IsBlank(column, kDateWidth)) Put(column, "00000000");
}

}  // namespace kv::records
