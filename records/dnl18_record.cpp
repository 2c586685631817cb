// QVDNL18P, the balance download: 173 columns per admitted badge: the badge
// number and eight slots of a 13-column label and a 7-column value. The
// slots come from the terminal's balance list (on "5183-020" terminals from
// the person's own list, when the person names one); each slot's marker
// names the value it shows: the date, a daily balance or a vacation figure.
#include <cstring>
#include <ctime>

#include "db/sql_status.h"
#include "records/badge_walk.h"
#include "records/generators.h"
#include "records/record_line.h"
#include "records/record_messages.h"

namespace kv::records {
namespace {

// Columns of the record: slot n (1 to 8) has its label at
// kFirstLabel + kSlotPitch * (n - 1) and its value kLabelWidth columns later.
constexpr int kLength = 173;
constexpr int kBadgeNumber = 0;
constexpr int kSlotCount = 8;
constexpr int kFirstLabel = 13;
constexpr int kSlotPitch = 20;
constexpr int kLabelWidth = 13;
constexpr int kValueWidth = 7;
constexpr int kDateWidth = 8;
// Slots 5 to 8 may indent their label by one column (TsaSpl 2).
constexpr int kFirstIndentableSlot = 5;
constexpr int kIndentedLabel = 2;

// Terminal types with a layout of their own.
constexpr char kPersonListTerminal[] = "5183-020";  // persons' own balance lists
constexpr char kFourSlotTerminal[] = "4261-007";    // slots 5 to 8 stay blank

constexpr char kDateMarker[] = "#W1";
constexpr char kSevenBlanks[] = "       ";

using SlotTable = lookup::BalanceListEntry[kSlotCount];

int LabelColumn(int slot) { return kFirstLabel + kSlotPitch * (slot - 1); }
int ValueColumn(int slot) { return LabelColumn(slot) + kLabelWidth; }

// The text a marker names, for one badge; seven blanks for any other marker.
const char* ValueForMarker(const char* marker, const lookup::BadgeRow& row, const char* date) {
  struct Source {
    const char* marker;
    const char* text;
  };
  const Source sources[] = {
      {kDateMarker, date},          {"#W2", row.DailyBalance[0]}, {"#W3", row.UrvVjr},
      {"#W4", row.UrvRest},         {"#W5", row.UtgGut},          {"#W6", row.UtgVtg},
      {"#W7", row.UtgRtg},          {"#W8", row.UrvGur},          {"#W9", row.DailyBalance[1]},
      {"#W10", row.DailyBalance[2]}, {"#W11", row.DailyBalance[3]}, {"#W12", row.DailyBalance[4]},
      {"#W13", row.DailyBalance[5]}, {"#W14", row.DailyBalance[6]}, {"#W15", row.DailyBalance[7]},
      {"#W16", row.DailyBalance[8]},
  };
  for (const Source& s : sources)
    if (std::strcmp(marker, s.marker) == 0) return s.text;
  return kSevenBlanks;
}

// Reads a balance list into a slot table: each entry at the slot of its
// running number; an entry numbered outside 1 to 8 has no slot.
template <typename Fetch>
void ReadSlotTable(SlotTable* table, int open_code, Fetch fetch) {
  for (lookup::BalanceListEntry& e : *table) lookup::ClearBalanceListEntry(&e);
  if (open_code != db::kSqlOk) return;
  lookup::BalanceListEntry entry;
  lookup::ClearBalanceListEntry(&entry);
  while (fetch(&entry) == db::kSqlOk) {
    if (entry.TsaLfd >= 1 && entry.TsaLfd <= kSlotCount) (*table)[entry.TsaLfd - 1] = entry;
  }
}

void PutLabel(RecordLine* line, int slot, const lookup::BalanceListEntry& entry) {
  if (entry.FtxT50[0] == '\0') return;  // an empty slot: 13 blanks
  if (slot >= kFirstIndentableSlot && entry.TsaSpl == kIndentedLabel) {
    line->Put(LabelColumn(slot) + 1, std::string_view(entry.FtxT50).substr(0, kLabelWidth - 1));
  } else {
    line->Put(LabelColumn(slot), entry.FtxT50);
  }
}

struct CallState {
  const GeneratorEnv& env;
  const char* path;
  const char* terminal;
  char date[kDateWidth + 1];
  lookup::TerminalInfo terminal_info;
  SlotTable terminal_slots;
  char previous_badge[sizeof(lookup::BadgeRow::AswNum)];
};

bool HandleBadge(CallState& call, lookup::BadgeRow& row) {
  const GeneratorEnv& env = call.env;
  bool admitted = env.lookups->HasTerminalPermission(row, call.terminal) == 1;
  if (!admitted) std::fprintf(env.console, kMsgNotAdmitted, row.AswNum, call.terminal);
  if (row.AswPnr[0] == '\0' || std::strcmp(row.AswNum, call.previous_badge) == 0 || !admitted)
    return false;

  RecordLine line(kLength);
  SlotTable slots;
  if (row.PnrSal[0] != '\0' && std::strcmp(call.terminal_info.TsmTyp, kPersonListTerminal) == 0) {
    int open_code = env.lookups->OpenPersonBalanceList(row.AswPnr);
    ReadSlotTable(&slots, open_code, [&](lookup::BalanceListEntry* e) {
      return env.lookups->FetchPersonBalanceListEntry(e);
    });
    (void)env.lookups->ClosePersonBalanceList();
  } else {
    std::memcpy(slots, call.terminal_slots, sizeof slots);
  }
  for (int n = 1; n <= kSlotCount; ++n) PutLabel(&line, n, slots[n - 1]);
  line.Put(kBadgeNumber, row.AswNum);

  int rc = env.lookups->ReadDailyBalances(&row);
  if (rc != db::kSqlOk) std::fprintf(env.console, kMsgBalancesNotFound, row.AswNum, row.AswPnr, rc);
  rc = env.lookups->ReadVacationFigures(&row);
  if (rc != 0) std::fprintf(env.console, kMsgVacationNotFound, row.AswNum, row.AswPnr, rc);

  for (lookup::BalanceListEntry& e : slots)
    std::snprintf(e.SlotValue, sizeof e.SlotValue, "%s", ValueForMarker(e.FtxT10, row, call.date));
  for (int n = 1; n <= kSlotCount; ++n) {
    std::string_view value(slots[n - 1].SlotValue);
    if (!value.empty()) line.Put(ValueColumn(n), value.substr(0, kValueWidth));
  }
  // The first date slot shows all eight characters of the date, ending at
  // the slot's last column and so starting on its label's last column.
  for (int n = 1; n <= kSlotCount; ++n) {
    if (std::strcmp(slots[n - 1].FtxT10, kDateMarker) != 0) continue;
    line.Put(ValueColumn(n) + kValueWidth - kDateWidth,
             std::string_view(slots[n - 1].SlotValue).substr(0, kDateWidth));
    break;
  }
  if (std::strcmp(call.terminal_info.TsmTyp, kFourSlotTerminal) == 0)
    line.Blank(LabelColumn(kFirstIndentableSlot), kLength - LabelColumn(kFirstIndentableSlot));
  return StageLine(env, call.path, line.c_str());
}

}  // namespace

void BuildDnl18Records(const GeneratorEnv& env, const char* download_file_path,
                       const char* terminal_name, const char* schema_name) {
  CallState call{env, download_file_path, terminal_name, {}, {}, {}, {}};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr ||
      std::strftime(call.date, sizeof call.date, "%d.%m.%y", &local) == 0)
    call.date[0] = '\0';

  lookup::ClearTerminalInfo(&call.terminal_info);
  (void)env.lookups->ReadTerminalInfo(terminal_name, &call.terminal_info);
  int open_code = env.lookups->OpenTerminalBalanceList(terminal_name);
  ReadSlotTable(&call.terminal_slots, open_code, [&](lookup::BalanceListEntry* e) {
    return env.lookups->FetchTerminalBalanceListEntry(e);
  });
  (void)env.lookups->CloseTerminalBalanceList();

  WalkBadges(env, schema_name, [&](lookup::BadgeRow& row) {
    bool staged = HandleBadge(call, row);
    std::snprintf(call.previous_badge, sizeof call.previous_badge, "%s", row.AswNum);
    return staged;
  });
}

}  // namespace kv::records
