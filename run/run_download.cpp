#include "run/run_download.h"

#include <cstring>
#include <string>

#include "config/config_file.h"
#include "config/config_path.h"
#include "config/config_reader.h"
#include "config/credential_protection.h"
#include "db/sql_status.h"
#include "db/sqlhlp.h"
#include "db/staging_table.h"
#include "db/tenant_cursors.h"
#include "run/credential_display.h"
#include "run/download_file.h"
#include "run/function_code.h"
#include "run/messages.h"

namespace kv::run {
namespace {

struct Credential {
  const char* key;
  char* field;
  int capacity;
  bool drop_last;  // the SCHEMA value is stored with one character more
};

constexpr int kSqlLostConnection = -3113;  // end of file on the connection

// The codes that tell that the session is gone: nothing after them can
// reach the database.
bool SessionLost(int rc) { return rc == kSqlLostConnection || rc == db::kSqlNotConnected; }

// Switch to the fetched schema, report it, and dispatch: the generator runs
// also when the switch failed, in whatever schema the session is in, unless
// the session is gone. Returns false then.
bool RunTenantStep(RunContext* ctx, const char* switch_error_message) {
  int rc = db::SetCurrentSchema(ctx->Schema);
  std::fprintf(ctx->Console, kMsgSchema, ctx->Schema);
  if (rc != db::kSqlOk) std::fprintf(ctx->Console, switch_error_message, rc, ctx->Schema);
  if (SessionLost(rc)) return false;
  DispatchFunction(ctx, ctx->Schema);
  return true;
}

// One tenant loop: while the fetch delivers a schema, the tenant step.
// Returns false when the session was lost on the way; *visited tells
// whether the step ran at least once.
template <typename Open, typename Fetch, typename Close>
bool VisitTenants(RunContext* ctx, Open open, Fetch fetch, Close close, const char* switch_error_message,
                  bool* visited) {
  bool alive = !SessionLost(open());
  while (alive) {
    int rc = fetch(ctx->Schema);
    if (rc != db::kSqlOk) {
      alive = !SessionLost(rc);
      break;
    }
    *visited = true;
    alive = RunTenantStep(ctx, switch_error_message);
  }
  (void)close();
  return alive;
}

// Whether the function code, compared as the dispatch compares it (after
// upper-casing), selects one of the generators.
bool KnownFunctionCode(const char* function_code) {
  char code[kFunctionCodeCapacity + 1];
  std::snprintf(code, sizeof code, "%s", function_code);
  db::UpperCase(code);
  for (const FunctionCodeRow& row : FunctionCodeTable())
    if (std::strcmp(code, row.code) == 0) return true;
  return false;
}

// The reason a configuration file cannot be read, for the console.
const char* ConfigFileReason(config::ConfigFileStatus status) {
  switch (status) {
    case config::ConfigFileStatus::kOk: return "";
    case config::ConfigFileStatus::kMissing: return "nicht vorhanden";
    case config::ConfigFileStatus::kNotRegular: return "keine regulaere Datei";
    case config::ConfigFileStatus::kTooLarge: return "groesser als 1 MiB";
    case config::ConfigFileStatus::kUnreadable: break;
  }
  return "Lesefehler";
}

}  // namespace

bool ReadCredentials(RunContext* ctx, const char* config_path) {
  const Credential credentials[] = {
      {"LOGIN", ctx->Login, kCredentialCapacity, false},
      {"PASS", ctx->Pass, kCredentialCapacity, false},
      {"NET8", ctx->Net8, kCredentialCapacity, false},
      {"SCHEMA", ctx->Schema, kSchemaCapacity, true},
  };
  for (const Credential& c : credentials) {
    config::ConfigReadResult result;
    config::ReadConfigValue("", c.key, 0, config_path, &result);
    std::size_t length = std::strlen(result.ConfigValue);
    if (c.drop_last && length > 0) --length;
    if (length > static_cast<std::size_t>(c.capacity)) {
      std::fprintf(ctx->Console, kMsgConfigValueTooLong, c.key, static_cast<int>(length), c.capacity);
      return false;
    }
    std::memcpy(c.field, result.ConfigValue, length);
    c.field[length] = '\0';
    config::WipeSecret(&result, sizeof result);
  }
  return true;
}

void RunDownload(RunContext* ctx) {
  // A misspelt code would clear the file's staged rows and write an empty
  // file, which the terminal takes as "no badge admitted".
  if (!KnownFunctionCode(ctx->FunctionCode)) {
    std::fprintf(ctx->Console, kMsgUnknownFunctionCode, PrintableValue(ctx->FunctionCode).c_str());
    return;
  }
  std::string config_path = config::ConfigFilePath();
  // A run started in the wrong folder would otherwise show only an empty
  // connect error.
  std::string config_bytes;
  const config::ConfigFileStatus file_status = config::LoadConfigFile(config_path.c_str(), &config_bytes);
  config::WipeSecret(&config_bytes);
  if (file_status != config::ConfigFileStatus::kOk) {
    std::fprintf(ctx->Console, kMsgConfigFileUnreadable, config_path.c_str(), ConfigFileReason(file_status));
  }
  if (!ReadCredentials(ctx, config_path.c_str())) return;
  db::UpperCase(ctx->Schema);

  int rc = db::ConnectDatabase(ctx->Login, ctx->Pass, ctx->Net8, ctx->Schema);
  if (rc != db::kSqlOk) {
    std::fprintf(ctx->Console, kMsgConnectError, rc);
    std::fprintf(ctx->Console, kMsgConnectValues, PrintableValue(ctx->Login).c_str(), kMaskedPassword,
                 DisplayedService(ctx->Net8).c_str(), PrintableValue(ctx->Schema).c_str());
    return;
  }
  // Connected: the deciphered password is needed no more.
  config::WipeSecret(ctx->Pass);
  db::UpperCase(ctx->FunctionCode);
  std::fprintf(ctx->Console, kMsgConnected, ctx->Schema);

  rc = db::DeleteStagedLines(ctx->DownloadFilePath);
  if (rc != db::kSqlOk && rc != db::kSqlNoRow)
    std::fprintf(ctx->Console, kMsgStagingDeleteError, rc, ctx->DownloadFilePath);
  bool alive = !SessionLost(rc);

  bool visited = false;
  if (alive) {
    alive = VisitTenants(
        ctx, [ctx] { return db::OpenTerminalTenantCursor(ctx->TerminalName); },
        db::FetchTerminalTenant, db::CloseTerminalTenantCursor, kMsgTerminalTenantSwitchError,
        &visited);
  }
  if (alive && !visited) {
    alive = VisitTenants(ctx, db::OpenTenantCursor, db::FetchTenant, db::CloseTenantCursor,
                         kMsgTenantSwitchError, &visited);
  }
  if (!alive) std::fprintf(ctx->Console, kMsgSessionLost);

  // Only a complete set of lines may become the download file.
  if (!alive || db::StagedLinesLost() > 0) {
    std::fprintf(ctx->Console, kMsgDownloadFileKept, ctx->DownloadFilePath);
    return;
  }
  WriteDownloadFile(ctx->Console, ctx->DownloadFilePath, ctx->NewFile, ctx->RecordLength,
                    ctx->IsIdMaster);
}

}  // namespace kv::run
