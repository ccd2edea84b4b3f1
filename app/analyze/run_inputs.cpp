#include "app/analyze/run_inputs.h"

#include <cstdlib>

#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_analysis.h"
#include "platform/silent_screen.h"
#include "reports/fitting_run_record.h"
#include "reports/record_fields.h"
#include "reports/saved_results.h"
#include "shared_data/program_data.h"

namespace analyze {

namespace {

// The width of a percentage field of a GDL.DAT record.
constexpr std::size_t StoredPercentWidth = 5;

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The record's fields are cut to their width, so a stored text is the
// raw file's, or its start.
bool SameSample(const gdl::SavedSample& sample, const gdl::RawRun& run) {
  const std::string lab = Trimmed(gdl::LeftJustified(run.LabLetters + run.LabDigits, 5));
  const std::string id = Trimmed(run.SampleId);
  return sample.lab_number == lab && !sample.sample_id.empty() && id.starts_with(sample.sample_id);
}

// The stored whole-phi percentages this delay gives, as GDL.DAT holds them.
bool Reproduces(const gdl::SavedSample& sample, const gdl::RawRun& run, int delay) {
  gdl::LoadRunForAnalysis(run, delay);
  if (!gdl::ComputeRunPhi(0)) return false;
  gdl::ClosePhiTable();
  gdl::PhiPercent[2] =
      static_cast<gdl::Single>(static_cast<gdl::Extended>(gdl::PhiPercent[2]) + gdl::PhiPercent[1]);
  for (std::size_t k = 0; k < sample.phi_percent.size(); ++k) {
    const auto field = gdl::NumberField(gdl::PhiPercent[k + 2], StoredPercentWidth);
    if (!field || !sample.phi_percent[k] ||
        std::strtod(field->c_str(), nullptr) != *sample.phi_percent[k])
      return false;
  }
  return true;
}

// The delays from 0 to 100 that give a stored sample's percentages; the
// analyses they take say nothing on the screen.
std::vector<int> FittingDelays(const gdl::SavedSample& sample, const gdl::RawRun& run) {
  const platform::SilentScreen silent;
  std::vector<int> delays;
  for (int delay = 0; delay <= LargestRecoveredDelay; ++delay)
    if (Reproduces(sample, run, delay)) delays.push_back(delay);
  return delays;
}

std::string Listed(const std::vector<int>& delays) {
  std::string text;
  for (const int delay : delays) text += (text.empty() ? "" : ", ") + std::to_string(delay);
  return text;
}

}  // namespace

RunInputs FindRunInputs(const std::filesystem::path& raw_file, std::string_view raw_bytes,
                        const gdl::RawRun& run, std::optional<int> delay_option) {
  RunInputs inputs;
  auto fitting = gdl::FindFittingRunRecord(raw_file, raw_bytes, run);
  inputs.record = std::move(fitting.record);
  if (!fitting.fault.empty())
    inputs.warnings.push_back(gdl::RunRecordFileName(raw_file.filename().string()) +
                              " is not used: " + fitting.fault);

  if (delay_option) {
    inputs.delay_factor = *delay_option;
    inputs.delay_from = "option";
  } else if (inputs.record) {
    inputs.delay_factor = inputs.record->delay_factor;
    inputs.delay_from = "run record";
  } else {
    const auto saved = gdl::ReadSavedResults(
        raw_file.parent_path().empty() ? std::filesystem::path(".") : raw_file.parent_path());
    // The newest record of the sample first: a sample analysed again is saved again.
    std::string ambiguous;
    for (auto sample = saved.samples.rbegin(); sample != saved.samples.rend(); ++sample) {
      if (!SameSample(*sample, run)) continue;
      const auto delays = FittingDelays(*sample, run);
      const std::string source = "GDL.DAT record " + std::to_string(sample->record);
      if (delays.size() == 1) {
        inputs.delay_factor = delays.front();
        inputs.delay_from = source;
        inputs.notes.push_back("no run record: delay factor " + std::to_string(delays.front()) +
                               " reproduces the percentages of " + source);
        break;
      }
      if (delays.size() > 1 && ambiguous.empty())
        ambiguous = " (delay factors " + Listed(delays) + " all reproduce " + source + ")";
    }
    if (inputs.delay_from.empty()) {
      inputs.delay_from = "assumed";
      inputs.warnings.push_back(
          "no run record, and no GDL.DAT record of this sample that one delay factor from 0 to " +
          std::to_string(LargestRecoveredDelay) + " reproduces" + ambiguous +
          ": delay factor 10 assumed");
    }
  }
  gdl::LoadRunForAnalysis(run, inputs.delay_factor);
  return inputs;
}

}  // namespace analyze
