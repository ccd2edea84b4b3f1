// The steps that bring a result database from one schema version to the
// next, oldest first: step k takes version k + 1 to k + 2. A database made
// by any earlier loader is brought up to date by the steps it has not had,
// inside the import's transaction. A step is never changed once released;
// a change of the tables is a new step at the end. Braced words are the
// column types that differ between SQLite and PostgreSQL (see schema.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace database {

struct MigrationStep {
  std::int64_t to_version;
  std::string_view sql;
};

inline constexpr std::array SchemaMigrations = {
    // The date stamp takes the name it has in the exports.
    MigrationStep{2, "ALTER TABLE samples RENAME COLUMN taken_at TO date_time;"},
    // Each sample's run: the ring file it was analysed from, its quarter-phi
    // classes and their statistics, and its quality figures and flags.
    MigrationStep{3,
                  "ALTER TABLE samples ADD COLUMN raw_file TEXT;"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_minus1_25_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_minus1_00_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_minus0_75_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_minus0_50_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_minus0_25_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_0_00_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_0_25_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_0_50_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_0_75_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_1_00_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_1_25_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_1_50_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_1_75_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_2_00_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_2_25_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_2_50_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_2_75_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_3_00_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_3_25_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_3_50_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_3_75_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi_4_00_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_mean_phi {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_sorting_phi {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_skewness {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_kurtosis {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_mean_class TEXT;"
                  "ALTER TABLE samples ADD COLUMN quarter_sorting_class TEXT;"
                  "ALTER TABLE samples ADD COLUMN quarter_skewness_class TEXT;"
                  "ALTER TABLE samples ADD COLUMN quarter_kurtosis_class TEXT;"
                  "ALTER TABLE samples ADD COLUMN quarter_moment_mean_phi {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_moment_sorting_phi {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_moment_skewness {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_moment_kurtosis {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi5 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi10 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi16 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi25 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi50 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi75 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi84 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi90 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_phi95 {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_d10_um {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_d50_um {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_d90_um {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_remainder_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quarter_tail_assumed INTEGER;"
                  "ALTER TABLE samples ADD COLUMN ended_by TEXT;"
                  "ALTER TABLE samples ADD COLUMN baseline_drift_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN clipped_points INTEGER;"
                  "ALTER TABLE samples ADD COLUMN replaced_points INTEGER;"
                  "ALTER TABLE samples ADD COLUMN noise_counts {REAL};"
                  "ALTER TABLE samples ADD COLUMN mass_balance_percent {REAL};"
                  "ALTER TABLE samples ADD COLUMN quality_flags TEXT;"},
};

// The version the steps lead to; version 1 is the first tables' own.
inline constexpr std::int64_t SchemaVersion =
    1 + static_cast<std::int64_t>(SchemaMigrations.size());

constexpr bool StepsFollowEachOther() {
  for (std::size_t k = 0; k < SchemaMigrations.size(); ++k)
    if (SchemaMigrations[k].to_version != static_cast<std::int64_t>(k) + 2) return false;
  return true;
}
static_assert(StepsFollowEachOther(), "each step leads to the version after the one before");

}  // namespace database
