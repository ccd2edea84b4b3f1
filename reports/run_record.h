// What a run was measured with travels beside its raw data: "RawDatN.json"
// beside "RawDatN.dat" (and "Rescue-....json" beside a rescue file) holds the
// delay factor, the filter passes, the form's weights, the timing, the clock
// and the signal source, the water's temperature, how the run ended and its
// quality figures. The raw-data file itself keeps its layout; readers that
// know the record use it, others ignore it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/run_quality.h"

namespace gdl {

// The PC's timer ticks 1193180 times a second and the board is paced once
// every 65536 ticks; the class tables count 0.05 s a point.
inline constexpr double PointPeriodSeconds = 65536.0 / 1193180.0;
inline constexpr double NominalStepSeconds = 0.05;

// What the whole session runs with, set once by the program's host.
struct SessionConditions {
  std::string clock = "fast";  // "live" or "fast"
  std::string signal_source = "tube";
  std::string program_version;
  std::optional<double> water_temperature_c;
};
extern SessionConditions Session;

// What the current run was taken with, beside SampleInfo.
struct RunConditions {
  std::string started_at;  // the PC's date and time at the introduction, ISO 8601
  RunEnd ended_by = RunEnd::Return;
  int filter_passes = 0;
  // The figures of the counts before the scaling, and the points it replaced.
  RunCountFigures figures;
  int replaced_points = 0;
  std::optional<double> signal_range;  // of the first analysis, before any filter
};
extern RunConditions CurrentRun;

// The valid range of the water temperature, in degrees Celsius.
inline constexpr double LowestWaterTemperature = 0;
inline constexpr double HighestWaterTemperature = 40;

struct RunRecord {
  std::string raw_file;
  long raw_points = 0;
  std::uint32_t raw_crc32 = 0;  // of the raw-data file's bytes, so a record is known to fit it
  int delay_factor = 10;
  int filter_passes = 0;
  SampleWeights weights;
  bool has_gravel = false;
  std::array<double, 5> gravel_percent{};  // -1, -2, -3, -4, -5 phi, as the form asks
  std::string started_at;
  std::string clock;
  std::string signal_source;
  std::string program_version;
  std::optional<double> water_temperature_c;
  RunEnd ended_by = RunEnd::Return;
  RunCountFigures figures;
  int replaced_points = 0;
  std::optional<double> signal_range;
};

// "RawDat1.json" for "RawDat1.dat", "Rescue-20000315-140527.json" for its ".dat".
std::string RunRecordFileName(std::string_view raw_file);

// The CRC-32 of a raw-data file's bytes.
std::uint32_t RawDataChecksum(std::string_view raw_bytes);

// The current run's record, for the raw-data file `raw_file` holding `raw_bytes`.
RunRecord CurrentRunRecord(std::string_view raw_file, std::string_view raw_bytes, Integer points);
std::string RunRecordText(const RunRecord& record);

// A record's text as a RunRecord; nothing, with the reason in `fault`, for a
// text that is not a record or holds a value outside its range.
std::optional<RunRecord> ParseRunRecord(std::string_view text, std::string& fault);

}  // namespace gdl
