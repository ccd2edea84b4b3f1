// A working folder filled by the program's own save routines: the result
// records and the ring of raw runs, exactly as the instrument leaves them.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/phi_table.h"
#include "platform/testing/test_host.h"
#include "reports/raw_data_files.h"
#include "reports/result_files.h"
#include "shared_data/program_data.h"

namespace database::testing {

struct SampleToSave {
  std::string lab_letters = "AB";
  std::string lab_digits = "101";
  std::string sample_id = "CORE 1";
  std::string project_id = "SHELF";
  std::string cruise_id = "HU99-021";
  std::string requested_by = "Dr. Brown";
  std::string operator_name = "J. Smith";
  std::string time = "14:05:09";    // HH:MM:SS
  std::string date = "03-05-2000";  // MM-DD-YYYY
  gdl::Single sample_weight = 25.5f;
  gdl::Single delay_factor = 10;
};

// A settling run: the baseline, the rise at introduction, then the fall back.
inline std::vector<gdl::Integer> SettlingRun(int points, double decay) {
  std::vector<gdl::Integer> counts;
  for (int point = 1; point <= points; ++point) {
    const double above = point <= 10 ? 0 : 2000 * std::exp(-(point - 10) / decay);
    counts.push_back(static_cast<gdl::Integer>(300 + std::lround(above)));
  }
  return counts;
}

class SavedFolder {
 public:
  SavedFolder() = default;

  const std::filesystem::path& path() const { return host_.folder(); }

  // Writes the run into the ring, then the sample's result records, as
  // PRINT & SAVE does.
  void Save(const SampleToSave& sample, const std::vector<gdl::Integer>& run) {
    gdl::ResetProgramData();
    gdl::SampleInfo.LabLetters = sample.lab_letters;
    gdl::SampleInfo.LabDigits = sample.lab_digits;
    gdl::SampleInfo.SampleId = sample.sample_id;
    gdl::SampleInfo.ProjectId = sample.project_id;
    gdl::SampleInfo.CruiseId = sample.cruise_id;
    gdl::SampleInfo.RequestedBy = sample.requested_by;
    gdl::SampleInfo.OperatorName = sample.operator_name;
    gdl::SampleInfo.SampleWeight = sample.sample_weight;
    gdl::SampleInfo.DelayFactor = sample.delay_factor;
    gdl::SampleInfo.CoarseWeight = 12.25f;
    gdl::SampleInfo.SandWeight = 10;
    gdl::SampleInfo.GravelPercent = {0, 1, 2, 3, 4, 5};
    gdl::DateStamp.HourText = sample.time.substr(0, 2);
    gdl::DateStamp.MinuteText = sample.time.substr(3, 2);
    gdl::DateStamp.SecondText = sample.time.substr(6, 2);
    gdl::DateStamp.MonthNumber = static_cast<gdl::Integer>(std::stoi(sample.date.substr(0, 2)));
    gdl::DateStamp.DayText = sample.date.substr(3, 2);
    gdl::DateStamp.YearText = sample.date.substr(6, 4);
    gdl::PhiPercent = {0, 0, 10, 20, 30, 25, 15};
    gdl::LoadRun(run);
    gdl::WriteRawData();
    gdl::SaveResults();
  }

 private:
  platform::testing::TestHost host_;
};

}  // namespace database::testing
