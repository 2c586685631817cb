#include "db/staging_table.h"
#include "records/badge_walk.h"

namespace kv::records {

bool StageLine(const GeneratorEnv& env, const char* download_file_path, const char* line) {
  int rc = db::InsertStagedLine(download_file_path, line);
  if (rc == db::kSqlOk) return true;
  std::fprintf(env.console, kMsgInsertError, rc);
  std::fprintf(env.console, kMsgInsertErrorLine, download_file_path, line);
  return false;
}

}  // namespace kv::records
