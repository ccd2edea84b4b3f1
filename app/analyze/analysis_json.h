// The whole analysis of a run as JSON: the run's scaling values, the class
// boundaries, the half-phi and whole-phi tables as the printed table gives
// them, and the grain-size statistics.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "analysis/grain_size_statistics.h"
#include "analysis/run_quality.h"
#include "app/analyze/run_inputs.h"
#include "reports/raw_data_reader.h"

namespace analyze {

// What identifies the run: its file, lab number, sample, what it was
// measured with and the options.
nlohmann::ordered_json RunJson(const std::string& file, const gdl::RawRun& run,
                               const RunInputs& inputs, int filter_passes);

// The program's values after AnalyzeRun gave a result, added to the run's object.
void AddAnalysis(nlohmann::ordered_json& out);

// A run without a result: "result" null and the reason the program gave.
void AddNoResult(nlohmann::ordered_json& out);

// The quarter-phi classes and their statistics, from the current analysis.
void AddQuarterPhi(nlohmann::ordered_json& out);

// The run's quality figures and the flags past their limits.
void AddQuality(nlohmann::ordered_json& out, const gdl::RunQuality& quality);

// The analysis again with the class times corrected for the water's
// temperature; the program's own values are left as they were.
void AddTemperatureCorrection(nlohmann::ordered_json& out, double water_temperature_c);

nlohmann::ordered_json StatisticsJson(const gdl::GrainSizeStatistics& statistics);

}  // namespace analyze
