// IDSTAMM, the badge master export: one line of thirteen quoted,
// comma-separated fields per badge that the terminal admits for time
// recording, for access or for both. Values go in as they are, without
// escaping: the terminal's import reads them that way.
#include <cstdio>
#include <cstring>

#include "db/staging_table.h"
#include "records/badge_walk.h"
#include "records/generators.h"
#include "records/record_messages.h"

namespace kv::records {
namespace {

constexpr char kLineFormat[] =
    "\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n";
constexpr int kReaderLimit = 32;
constexpr char kFixedCode[] = "001";
constexpr char kNoClass[] = "0";
// Field 4 is the last five characters of the eight-character location
// number; five zeros there mean no location.
constexpr std::size_t kLocationDigits = 5;
constexpr char kNoLocation[] = "00000";

void Copy(char* field, std::size_t width, const char* text) {
  std::snprintf(field, width, "%s", text);
}

bool HandleBadge(const GeneratorEnv& env, lookup::BadgeRow& row, const char* path,
                 const char* terminal) {
  bool has_class = env.lookups->ResolveAuthorizationClass(&row);
  Copy(row.TimeFlag, sizeof row.TimeFlag, "0");
  Copy(row.AccessFlag, sizeof row.AccessFlag, "0");
  if (!has_class) Copy(row.AswBkl, sizeof row.AswBkl, kNoClass);
  if (env.lookups->ListReaderPermissions(&row, terminal, kReaderLimit, false) == 1)
    Copy(row.AccessFlag, sizeof row.AccessFlag, "1");
  if (env.lookups->HasTerminalPermission(row, terminal) == 1)
    Copy(row.TimeFlag, sizeof row.TimeFlag, "1");
  if (row.TimeFlag[0] != '1' && row.AccessFlag[0] != '1') {
    std::fprintf(env.console, kMsgNoTimeOrAccessPermission, row.AswNum, terminal);
    return false;
  }
  Copy(row.FixedCode, sizeof row.FixedCode, kFixedCode);
  (void)env.lookups->ReadPersonSettings(&row);

  const char* location = "";
  std::size_t sto_length = std::strlen(row.AwvSto);
  if (sto_length >= kLocationDigits) {
    location = row.AwvSto + sto_length - kLocationDigits;
    if (std::strcmp(location, kNoLocation) == 0) location = "";
  }

  char line[db::kStagedLineWidth];
  std::snprintf(line, sizeof line, kLineFormat, row.AswNum, row.AswGvo, row.AswGbi, location,
                row.TimeFlag, row.AccessFlag, row.PnrSpr, row.PnrSal, row.FixedCode, row.AswBkl,
                row.AswAan, row.AswPnr, row.AswAtp);
  return StageLine(env, path, line);
}

}  // namespace

void BuildIdMasterRecords(const GeneratorEnv& env, const char* download_file_path,
                          const char* terminal_name, const char* schema_name) {
  WalkBadges(env, schema_name, [&](lookup::BadgeRow& row) {
    return HandleBadge(env, row, download_file_path, terminal_name);
  });
}

}  // namespace kv::records
