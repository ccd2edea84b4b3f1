// Reading the result files back: every sample GDL.NDX counts, decoded from
// its GDL.DAT record, for the tools that take the results elsewhere. Damage is
// reported per record and the readable records still come out.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gdl {

struct SavedSample {
  long record = 0;         // GDL.DAT record number, from 1
  std::string lab_number;  // trimmed; code-page 437 bytes as stored
  std::string sample_id, project_id, cruise_id, requested_by, operator_name;  // trimmed bytes
  std::string date_time;  // ISO 8601, "2000-03-15T14:05:27"
  std::optional<double> sample_weight, coarse_weight, sand_weight;  // grams; nullopt if blank
  std::array<std::optional<double>, 5> gravel_percent;              // -5, -4, -3, -2, -1 phi
  std::array<std::optional<double>, 5> phi_percent;  // 0 (with -1 merged), 1, 2, 3, 4 phi
  std::string raw_record;                            // the 181 bytes as stored
};

struct SavedResults {
  std::vector<SavedSample> samples;
  // "GDL.DAT record 3: ..." one per skipped record or file fault.
  std::vector<std::string> problems;
  // What an interrupted save leaves and the next save writes over: noted, not a fault.
  std::vector<std::string> warnings;
  bool readable = false;  // false: nothing could be read
};

// The phi class each stored percentage stands for, in the order of the arrays.
inline constexpr std::array<int, 5> GravelPhiClasses = {-5, -4, -3, -2, -1};
inline constexpr std::array<int, 5> StoredPhiClasses = {0, 1, 2, 3, 4};

SavedResults ReadSavedResults(const std::filesystem::path& folder);

// What keeps one GDL.DAT record from decoding ("date ... is not a month, day
// and year"); nothing when it decodes.
std::optional<std::string> DataRecordDamage(std::string_view record);

}  // namespace gdl
