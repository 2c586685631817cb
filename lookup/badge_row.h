// The working records of the lookups: BadgeRow, one badge as the badge
// cursor delivers it and the lookups complete it; TerminalInfo, the target
// terminal; BalanceListEntry, one entry of a balance list. Every text field
// is a fixed-width, null-terminated character field; its width counts the
// terminator.
#ifndef KORVANTIS_LOOKUP_BADGE_ROW_H_
#define KORVANTIS_LOOKUP_BADGE_ROW_H_

#include <cstdint>

namespace kv::lookup {

inline constexpr int kReaderSlotCount = 11;      // readers 1 to 11 have a slot
inline constexpr int kReaderSlotWidth = 3;       // two digits, two blanks, or empty
inline constexpr int kDailyBalanceSlotCount = 9;
inline constexpr int kFigureWidth = 8;           // a figure text of 7 characters
// Decimal text of any 32-bit integer ("-2147483648"): AswAtp and PnrSpr are
// held whole, so a number outside the usual range is never cut.
inline constexpr int kIntTextWidth = 12;

struct BadgeRow {
  char AswNum[51];
  char AswGvo[15];  // yyyymmdd or empty
  char AswGbi[15];
  char TimeFlag[2];
  char AccessFlag[2];
  char PnrSal[11];
  char PnrSpr[kIntTextWidth];
  char FixedCode[10];
  char AswBkl[6];  // "%-3s" of the class, or as the employment step gives it
  char StoKtx[4];
  char AwvSto[9];  // eight characters, '0'-filled on the left
  char AswGrp[6];
  char AswPnr[9];
  char AswAan[51];
  char AswAtp[kIntTextWidth];
  char ZuoKst[31];
  char ZuoAbt[16];
  char DailyBalance[kDailyBalanceSlotCount][kFigureWidth];  // slots 1 to 9
  char UrvGur[kFigureWidth];
  char UtgGut[kFigureWidth];
  char UtgVtg[kFigureWidth];
  char UrvRest[kFigureWidth];
  char UtgRtg[kFigureWidth];
  char UrvVjr[kFigureWidth];
  char ReaderSlots[kReaderSlotCount][kReaderSlotWidth];  // slot k at index k - 1
};

// Empties every field, so that nothing carries over from one badge to the next.
void ClearBadgeRow(BadgeRow* row);

struct TerminalInfo {
  char TsmTyp[11];
  char TsmSal[11];
};

void ClearTerminalInfo(TerminalInfo* info);

// One entry of a terminal's or a person's balance list. An entry that is all
// zero stands for an empty slot.
struct BalanceListEntry {
  std::int32_t TsaLfd;
  std::int32_t TsaSpl;
  char FtxT50[14];    // the label, "%-12s ": always 13 characters once fetched
  char FtxT10[11];    // the marker, such as "#W1"
  char SlotValue[9];  // seven blanks once fetched; the generator puts the value here
};

void ClearBalanceListEntry(BalanceListEntry* entry);

}  // namespace kv::lookup

#endif  // KORVANTIS_LOOKUP_BADGE_ROW_H_
