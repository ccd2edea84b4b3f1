// The embedded backend: one SQLite file.
#pragma once

#include <filesystem>
#include <memory>

#include "database/database.h"

namespace database {

std::unique_ptr<Database> OpenSqlite(const std::filesystem::path& path);

}  // namespace database
