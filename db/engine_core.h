// The layer between the runtime and the engine drivers: everything that is
// the same on every engine. It translates each statement text once per
// session and keeps the translation with the driver's prepared statement, in
// a cache keyed by the text; keeps the savepoints and what the open
// transaction holds; refuses a schema name that is not a plain identifier;
// checks the number of inputs and of the into list; and converts text and
// numbers between the tool and the driver.
#ifndef KORVANTIS_DB_ENGINE_CORE_H_
#define KORVANTIS_DB_ENGINE_CORE_H_

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/dialect.h"
#include "db/engine.h"
#include "db/engine_driver.h"

namespace kv::db {

class EngineCore final : public Engine {
 public:
  explicit EngineCore(std::unique_ptr<EngineDriver> driver);
  ~EngineCore() override;

  int Run(std::string_view text, std::span<const BindValue> inputs, ResultSet* result,
          int max_rows) override;
  int Commit() override;
  void PinSysdate(std::string_view timestamp) override;
  const std::string& LastErrorText() const override { return error_; }

 private:
  struct Prepared {
    TranslatedStatement translated;
    int id = -1;  // the driver's prepared statement; -1 for statements it does not prepare
  };

  // A savepoint of the session. One set while the transaction holds no write
  // is only noted here: returning to it means ending the transaction, so no
  // transaction is kept open for it. One set after a write is an engine
  // savepoint too. The noted ones always precede the others.
  struct Savepoint {
    std::string name;  // in upper case
    bool in_engine = false;
  };

  int Prepare(std::string_view text, Prepared** out);
  void ClearCache();
  int RunStatement(const Prepared& p, std::span<const BindValue> inputs, ResultSet* result,
                   int max_rows);
  int EndIfNothingWritten();
  int SetSavepoint(const std::string& name);
  int RollbackTo(const std::string& name);
  int SwitchSchema(const std::string& name);
  // Takes the driver's text for a failure it reported, and passes the code on.
  int DriverFailed(int rc);

  std::unique_ptr<EngineDriver> driver_;
  std::string current_schema_;  // in upper case; empty before the first switch
  std::string pinned_sysdate_;
  std::string error_;
  std::unordered_map<std::string, Prepared> cache_;
  std::vector<Savepoint> savepoints_;  // in the order they were set
  // The open transaction holds a write that was not undone. A transaction
  // that holds none is ended after each statement, so that its locks never
  // make another session wait beyond one statement.
  bool dirty_ = false;
};

// The decimal text of a number that a column delivers in binary floating
// point: the shortest that reads back as the same number ("2.675", never
// "2.6749999999999998"). The same text is bound where a driver takes text.
std::string NumberText(double value);

}  // namespace kv::db

#endif  // KORVANTIS_DB_ENGINE_CORE_H_
