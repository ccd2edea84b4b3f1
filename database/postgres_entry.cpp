// libpq's backend as the plugin a PostgreSQL connection loads.
#include "database/postgres_database.h"
#include "database/postgres_plugin.h"
#include "platform/plugins/plugin_loader.h"

namespace {
constexpr database::PostgresPlugin kPostgresPlugin = {&database::OpenPostgres};
}  // namespace

GDL_PLUGIN_ENTRY(int version, const void*) {
  return version == database::PostgresPlugin::kVersion ? &kPostgresPlugin : nullptr;
}
