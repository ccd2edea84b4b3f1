// The two backends the database tests run against: a SQLite file in a
// temporary folder, and a private PostgreSQL server when its binaries are
// installed (the test is skipped, saying why, when they are not).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "database/tests/postgres_server.h"
#include "platform/testing/test_files.h"

namespace database::testing {

enum class Backend { Sqlite, Postgres };

// The backends this build has: PostgreSQL only with its plugin.
inline const auto kBuiltBackends =
    ::testing::ValuesIn(GDL_WITH_POSTGRES ? std::vector<Backend>{Backend::Sqlite, Backend::Postgres}
                                          : std::vector<Backend>{Backend::Sqlite});

inline const char* NameOf(Backend backend) {
  return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return NameOf(info.param);
}

// CTest's listing shows the parameter by this name, not as raw bytes.
inline void PrintTo(Backend backend, std::ostream* out) {
  *out << NameOf(backend);
}

using platform::testing::TemporaryFolder;

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Sqlite) {
      url_ = "sqlite:" + (folder_.path() / "results.sqlite").string();
      return;
    }
    std::string why_not;
    server_ = PostgresServer::Start(why_not);
    if (!server_) GTEST_SKIP() << why_not;
    url_ = server_->ConnectionString();
  }

  const std::string& url() const { return url_; }
  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  TemporaryFolder folder_;
  std::unique_ptr<PostgresServer> server_;
  std::string url_;
};

}  // namespace database::testing
