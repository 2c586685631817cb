#include "db/engine_core.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "db/ascii.h"
#include "db/identifier.h"
#include "db/sql_status.h"
#include "db/text_codec.h"

namespace kv::db {
namespace {

bool ChangesRows(StatementKind k) {
  return k == StatementKind::kInsert || k == StatementKind::kDelete;
}

// The inputs as a driver takes them: text in UTF-8, a number with its text.
std::vector<BindValue> DriverInputs(std::span<const BindValue> inputs) {
  std::vector<BindValue> out(inputs.begin(), inputs.end());
  for (BindValue& v : out) {
    if (v.kind == BindValue::Kind::kText) v.text = Cp1252ToUtf8(v.text);
    if (v.kind == BindValue::Kind::kDouble) v.text = NumberText(v.d);
  }
  return out;
}

SqlValue ToolValue(const DriverValue& v) {
  switch (v.kind) {
    case DriverValue::Kind::kNull:
      return std::nullopt;
    case DriverValue::Kind::kInt:
      return std::to_string(v.i);
    case DriverValue::Kind::kDouble:
      return NumberText(v.d);
    case DriverValue::Kind::kText:
      return Utf8ToCp1252(v.text);
  }
  return std::nullopt;
}

}  // namespace

std::string NumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[32];
  std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

EngineCore::EngineCore(std::unique_ptr<EngineDriver> driver) : driver_(std::move(driver)) {}

EngineCore::~EngineCore() { ClearCache(); }

int EngineCore::Run(std::string_view text, std::span<const BindValue> inputs, ResultSet* result,
                    int max_rows) {
  error_.clear();
  Prepared* p = nullptr;
  int rc = Prepare(text, &p);
  if (rc != kSqlOk) return rc;
  const TranslatedStatement& t = p->translated;
  switch (t.kind) {
    case StatementKind::kAlterSchema:
      return SwitchSchema(t.name);
    case StatementKind::kCommit:
      return Commit();
    case StatementKind::kSavepoint:
      return SetSavepoint(t.name);
    case StatementKind::kRollbackTo:
      return RollbackTo(t.name);
    default:
      break;
  }
  if (static_cast<int>(inputs.size()) != t.input_count) {
    error_ = "not all variables bound";
    return kSqlNotAllVariablesBound;
  }
  return RunStatement(*p, inputs, result, max_rows);
}

int EngineCore::RunStatement(const Prepared& p, std::span<const BindValue> inputs,
                             ResultSet* result, int max_rows) {
  const TranslatedStatement& t = p.translated;
  const bool write = IsWriteStatement(t.kind);
  if (write && !driver_->InTransaction()) {
    int rc = driver_->Begin();
    if (rc != kSqlOk) return DriverFailed(rc);
    dirty_ = false;
  }
  std::vector<BindValue> binds = DriverInputs(inputs);
  DriverResult r;
  int rc = driver_->Execute(p.id, t.kind, binds, dirty_, max_rows, &r);
  if (rc != kSqlOk) {
    rc = DriverFailed(rc);
  } else if (t.kind == StatementKind::kSelect) {
    // The into list names one variable per column of the select list.
    if (t.into_count > r.columns) {
      error_ = "into list longer than the select list";
      rc = kSqlNotInSelectList;
    } else if (t.into_count > 0 && t.into_count < r.columns) {
      error_ = "into list shorter than the select list";
      rc = kSqlTooManyValues;
    } else if (result != nullptr) {
      result->columns = r.columns;
      result->rows.reserve(result->rows.size() + r.rows.size());
      for (const std::vector<DriverValue>& row : r.rows) {
        SqlRow values;
        values.reserve(row.size());
        for (const DriverValue& v : row) values.push_back(ToolValue(v));
        result->rows.push_back(std::move(values));
      }
    }
  } else if (ChangesRows(t.kind)) {
    if (r.changed > 0)
      dirty_ = true;
    else if (t.kind != StatementKind::kInsert)
      rc = kSqlNoRow;
  }
  if (write) {
    std::string failure = error_;
    int end = EndIfNothingWritten();
    if (rc == kSqlOk || rc == kSqlNoRow)
      rc = end == kSqlOk ? rc : end;
    else
      error_ = failure;
  }
  return rc;
}

int EngineCore::Commit() {
  error_.clear();
  int rc = driver_->Commit();
  if (rc != kSqlOk) {
    rc = DriverFailed(rc);
    // The engine may have given the transaction up (a full disk, a lost
    // connection); if not, its savepoints still stand.
    if (!driver_->InTransaction()) {
      dirty_ = false;
      savepoints_.clear();
    }
    return rc;
  }
  dirty_ = false;
  savepoints_.clear();
  return kSqlOk;
}

void EngineCore::PinSysdate(std::string_view timestamp) {
  pinned_sysdate_ = std::string(timestamp);
  ClearCache();
}

int EngineCore::Prepare(std::string_view text, Prepared** out) {
  std::string key(text);
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    *out = &it->second;
    return kSqlOk;
  }
  Prepared p;
  DialectOptions options;
  options.flavor = driver_->flavor();
  options.current_schema = current_schema_;
  options.pinned_sysdate = pinned_sysdate_;
  int rc = TranslateStatement(text, options, &p.translated);
  if (rc != kSqlOk) {
    error_ = "statement not understood: " + key;
    return rc;
  }
  const StatementKind k = p.translated.kind;
  if (k != StatementKind::kAlterSchema && k != StatementKind::kCommit &&
      k != StatementKind::kSavepoint && k != StatementKind::kRollbackTo) {
    rc = driver_->Prepare(p.translated.sql, p.translated.input_count, &p.id);
    if (rc != kSqlOk) return DriverFailed(rc);
  }
  *out = &cache_.emplace(std::move(key), std::move(p)).first->second;
  return kSqlOk;
}

void EngineCore::ClearCache() {
  if (cache_.empty()) return;
  cache_.clear();
  driver_->ForgetPrepared();
}

int EngineCore::EndIfNothingWritten() {
  int rc = kSqlOk;
  if (driver_->InTransaction() && !dirty_) {
    rc = driver_->Rollback();
    if (rc != kSqlOk) rc = DriverFailed(rc);
  }
  if (!driver_->InTransaction()) {
    // Ended here, or by the engine itself after a failure.
    dirty_ = false;
    std::erase_if(savepoints_, [](const Savepoint& sp) { return sp.in_engine; });
  }
  return rc;
}

int EngineCore::SetSavepoint(const std::string& written_name) {
  std::string name = ToAsciiUpper(written_name);
  // Oracle moves a savepoint whose name is used again. The engines stack the
  // new one on the old, which stays unreachable: a rollback finds the
  // newest, and the session no longer lists the old one.
  std::erase_if(savepoints_, [&](const Savepoint& sp) { return sp.name == name; });
  if (dirty_ && driver_->InTransaction()) {
    int rc = driver_->SetSavepoint(written_name);
    if (rc != kSqlOk) return DriverFailed(rc);
    savepoints_.push_back({name, true});
  } else {
    savepoints_.push_back({name, false});
  }
  return kSqlOk;
}

// Undoes what followed the savepoint and forgets the savepoints set after
// it; the savepoint itself stays.
int EngineCore::RollbackTo(const std::string& written_name) {
  std::string name = ToAsciiUpper(written_name);
  auto sp = std::find_if(savepoints_.begin(), savepoints_.end(),
                         [&](const Savepoint& s) { return s.name == name; });
  if (sp == savepoints_.end()) {
    error_ = "savepoint never established";
    return kSqlSavepointNeverEstablished;
  }
  bool in_engine = sp->in_engine;
  savepoints_.erase(sp + 1, savepoints_.end());
  if (in_engine) {
    int rc = driver_->RollbackToSavepoint(written_name);
    return rc == kSqlOk ? kSqlOk : DriverFailed(rc);
  }
  // Nothing was written before the savepoint: all of the transaction goes.
  dirty_ = false;
  return EndIfNothingWritten();
}

int EngineCore::SwitchSchema(const std::string& name) {
  // The statement is built from data: nothing but a plain identifier may
  // reach the database.
  if (!IsPlainIdentifier(name)) {
    error_ = "schema name is not a plain identifier";
    return kSqlNoSchema;
  }
  std::string schema = ToAsciiUpper(name);
  // What was prepared against the old schema must go before the engine lets
  // go of it.
  if (schema != current_schema_) ClearCache();
  int rc = driver_->SwitchSchema(schema);
  if (rc != kSqlOk) return DriverFailed(rc);
  current_schema_ = schema;
  return kSqlOk;
}

int EngineCore::DriverFailed(int rc) {
  error_ = driver_->LastErrorText();
  return rc;
}

}  // namespace kv::db
