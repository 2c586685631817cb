/*
 * Wraps an engine so that each Run or Commit either returns the plan's status code without
 * reaching the inner engine, or is forwarded to it. Every engine made under one ScopedFaults
 * shares its counters, so call numbers and the persist rule span all the connections it opens.
 */
#include "tests/faulting_engine.h"

#include "db/sqlhlp.h"

namespace kv::test {

FaultingEngine::FaultingEngine(std::unique_ptr<db::Engine> inner, FaultPlan plan,
                               std::shared_ptr<FaultCounters> counters)
    : inner_(std::move(inner)), plan_(std::move(plan)), counters_(std::move(counters)) {}

bool FaultingEngine::Fails(std::string_view text) {
  int n = ++counters_->calls;
  bool by_text = !plan_.text.empty() && text.find(plan_.text) != std::string_view::npos;
  // The match counter rises on every text match, even when match is 0, so with match 3 only the
  // third matching call fails.
  if (by_text) by_text = ++counters_->matches == plan_.match || plan_.match == 0;
  bool by_call = plan_.call > 0 && n == plan_.call;
  // This reads faults from earlier calls before this call adds to it.
  bool after_fault = plan_.persist && counters_->faults > 0;
  // Reset on every call, so LastErrorText reports the inner engine's text again after a forwarded
  // call.
  last_failed_ = by_text || by_call || after_fault;
  if (last_failed_) {
    ++counters_->faults;
    fault_text_ = "injected fault in call " + std::to_string(n);
  }
  return last_failed_;
}

int FaultingEngine::Run(std::string_view text, std::span<const db::BindValue> inputs,
                        db::ResultSet* result, int max_rows) {
  if (Fails(text)) return plan_.code;
  return inner_->Run(text, inputs, result, max_rows);
}

int FaultingEngine::Commit() {
  if (Fails("commit")) return plan_.code;
  return inner_->Commit();
}

const std::string& FaultingEngine::LastErrorText() const {
  return last_failed_ ? fault_text_ : inner_->LastErrorText();
}

ScopedFaults::ScopedFaults(FaultPlan plan) : counters_(std::make_shared<FaultCounters>()) {
  // The lambda holds its own copy of the shared counters, so engines opened earlier keep counting
  // after ScopedFaults is gone.
  auto counters = counters_;
  db::SetEngineWrapperForTesting([plan, counters](std::unique_ptr<db::Engine> engine) {
    return std::unique_ptr<db::Engine>(std::make_unique<FaultingEngine>(std::move(engine), plan, counters));
  });
}

ScopedFaults::~ScopedFaults() { db::SetEngineWrapperForTesting(nullptr); }

}  // namespace kv::test
