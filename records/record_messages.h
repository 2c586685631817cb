// The generators' console messages, in Windows-1252 (\xFC is "ü"), as printf
// formats. The two insert-error texts have no newline: the next output
// continues the line.
#ifndef KORVANTIS_RECORDS_RECORD_MESSAGES_H_
#define KORVANTIS_RECORDS_RECORD_MESSAGES_H_

namespace kv::records {

inline constexpr char kMsgTotals[] = "Ausweise gesamt: %d davon in Datei gestellt: %d\n";
inline constexpr char kMsgInsertError[] = "Insert-Error Kvs999Tmp! ErrNr: %d";
inline constexpr char kMsgInsertErrorLine[] = "User: %s  String: %s";

inline constexpr char kMsgNoTimeOrAccessPermission[] =
    "Ausweis %s ohne Zeit-/Zutrittsberechtigung auf Terminal %s\n";
inline constexpr char kMsgNoValidClass[] = "Ausweis %s ohne g\xFCltige Berechtigungsklasse\n";
inline constexpr char kMsgNoAccessPermission[] = "Ausweis %s ohne Zutrittsberechtigung auf Terminal %s\n";
inline constexpr char kMsgBalanceNotRead[] = "Saldo Ermitteln. Pnr: %s SQLCode:%ld\n";
inline constexpr char kMsgLocationError[] = "SQL Standortbez. Ermitteln. SQLCode:%ld\n";
inline constexpr char kMsgNotAdmitted[] = "Ausweis %s auf Terminal %s nicht zulaessig!\n";
inline constexpr char kMsgBalancesNotFound[] = "Ausweis:%s Person:%s Saldodaten nicht gefunden! %d\n";
inline constexpr char kMsgVacationNotFound[] = "Ausweis:%s Person:%s Urlaubsdaten nicht gefunden! %d\n";

}  // namespace kv::records

#endif  // KORVANTIS_RECORDS_RECORD_MESSAGES_H_
