// A database that passes every call on to a real one, and shows each query
// to the test first: there the test fails the import or ends the process at
// the statement it wants.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "database/database.h"

namespace database::testing {

class InterceptedDatabase : public Database {
 public:
  explicit InterceptedDatabase(std::unique_ptr<Database> inner) : inner_(std::move(inner)) {}
  Dialect dialect() const override { return inner_->dialect(); }
  void Execute(std::string_view sql) override { inner_->Execute(sql); }
  std::vector<Row> Query(std::string_view sql, const std::vector<Value>& values) override {
    BeforeQuery(sql);
    return inner_->Query(sql, values);
  }
  void Begin() override { inner_->Begin(); }
  void Commit() override { inner_->Commit(); }
  void Rollback() override { inner_->Rollback(); }

 protected:
  virtual void BeforeQuery(std::string_view sql) = 0;

 private:
  std::unique_ptr<Database> inner_;
};

}  // namespace database::testing
