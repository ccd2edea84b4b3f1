// The whole analysis of a run as JSON: the run's scaling values, the class
// boundaries, the half-phi and whole-phi tables as the printed table gives
// them, and the grain-size statistics.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "analysis/grain_size_statistics.h"
#include "reports/raw_data_reader.h"

namespace analyze {

// What identifies the run: its file, lab number, sample and the options.
nlohmann::ordered_json RunJson(const std::string& file, const gdl::RawRun& run, int delay_factor,
                               int filter_passes);

// The program's values after AnalyzeRun gave a result, added to the run's object.
void AddAnalysis(nlohmann::ordered_json& out);

// A run without a result: "result" null and the reason the program gave.
void AddNoResult(nlohmann::ordered_json& out);

nlohmann::ordered_json StatisticsJson(const gdl::GrainSizeStatistics& statistics);

}  // namespace analyze
