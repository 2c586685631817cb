#include "records/reader_groups.h"

#include <cstring>

namespace kv::records {

void PrepareReaderSlots(lookup::BadgeRow* row, int count) {
  for (int n = 1; n <= count && n <= lookup::kReaderSlotCount; ++n)
    std::memcpy(row->ReaderSlots[n - 1], "  ", lookup::kReaderSlotWidth);
}

void PutReaderGroups(RecordLine* line, int first_column, int count, const lookup::BadgeRow& row) {
  for (int n = 1; n <= count && n <= lookup::kReaderSlotCount; ++n) {
    const char* slot = row.ReaderSlots[n - 1];
    if (std::strcmp(slot, "  ") == 0) continue;
    int group = first_column + kReaderGroupWidth * (n - 1);
    line->Put(group, slot);
    line->Put(group + kReaderGroupClassOffset, row.AswBkl);
  }
}

}  // namespace kv::records
