#include "database/postgres_plugin.h"

#include "platform/plugins/plugin_loader.h"

namespace database {

const PostgresPlugin* LoadPostgres(std::string& error) {
#if GDL_WITH_POSTGRES
  constexpr platform::PluginPart kPostgresPart = {"gdl-postgres.so", "--db postgresql", "libpq5"};
  return platform::LoadPluginTable<PostgresPlugin>(kPostgresPart, nullptr, error);
#else
  error = "--db postgresql: this gdl-results was built without PostgreSQL (GDL_WITH_POSTGRES=OFF)";
  return nullptr;
#endif
}

}  // namespace database
