/*
 * Turns one run and its analysis into a JSON object. RunJson makes the object from the decoded
 * file and its inputs, and the Add functions then hang further keys on it, most of them read from
 * the program's global analysis values. AddAnalysis needs a successful analysis whose table has
 * been printed, and AddNoResult takes its place when there was none. AddAnalysis and
 * AddTemperatureCorrection also change those globals, so the order of the calls matters.
 */
#include "app/analyze/analysis_json.h"

#include <charconv>
#include <cstdlib>

#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/quarter_phi.h"
#include "analysis/run_scaling.h"
#include "analysis/screen_line.h"
#include "analysis/temperature_correction.h"
#include "platform/video/cp437.h"
#include "reports/run_record.h"
#include "shared_data/program_data.h"

namespace analyze {

namespace {

using Json = nlohmann::ordered_json;

// A single-precision value as the decimal the program would show, not its
// binary expansion: 0.05 rather than 0.05000000074505806.
double Shown(gdl::Single value) {
  // to_chars writes the shortest digits that read back as the same single, and from_chars takes
  // the double nearest to those digits. The shortest form of any single fits in 32 characters, so
  // the error codes are not looked at.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double shown = 0;
  std::from_chars(text, end, shown);
  return shown;
}

// A value the table prints in free format, as it prints it.
double Printed(gdl::Single value) {
  // Going through the text keeps the rounding of the free format, so the JSON number agrees with
  // the printed one.
  return std::strtod(gdl::FreeFormatNoBlank(value).c_str(), nullptr);
}

// An empty value becomes null and its key stays, so a reader finds the same keys for every run.
Json Optional(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// Two time scales stand side by side. Point 1000 lies at 50 s in the class tables but at about
// 54.9 s on the timer.
Json Units() {
  return {{"time", "s of the class tables, which count 0.05 s a point"},
          {"elapsed", "s of the PC's timer, which takes a point every 65536/1193180 s"},
          {"counts", "board counts"},
          {"percent", "percent of the signal drop from the first class boundary"},
          {"phi", "phi = -log2(diameter / 1 mm)"},
          {"diameter", "um"}};
}

}  // namespace

Json RecordJson(const std::optional<gdl::RunRecord>& record) {
  if (!record) return nullptr;
  const auto& r = *record;
  // Null keeps a gravel figure that was not recorded apart from a recorded 0 percent.
  Json gravel = nullptr;
  if (r.has_gravel) gravel = Json(r.gravel_percent);
  return {{"filter_passes", r.filter_passes},
          {"sample_weight", r.weights.sample},
          {"coarse_weight", r.weights.coarse},
          {"sand_weight", r.weights.sand},
          {"gravel_percent_-1_to_-5", gravel},
          {"started_at", r.started_at},
          {"clock", r.clock},
          {"signal_source", r.signal_source},
          {"program_version", r.program_version},
          {"water_temperature_c", Optional(r.water_temperature_c)}};
}

// The lab number and sample id are held in code page 437 and have to become UTF-8 for JSON. The
// file name goes in as given, so whoever dumps the object must allow for bytes that are not UTF-8.
Json RunJson(const std::string& file, const gdl::RawRun& run, const RunInputs& inputs,
             int filter_passes) {
  return {{"file", file},
          {"lab_number", platform::Cp437ToUtf8(run.LabLetters + run.LabDigits)},
          {"sample_id", platform::Cp437ToUtf8(run.SampleId)},
          {"points", run.Counts.size()},
          {"delay_factor", inputs.delay_factor},
          {"delay_from", inputs.delay_from},
          {"filter_passes", filter_passes},
          {"time_step_s", Shown(gdl::TimeStep)},
          {"nominal_step_s", gdl::NominalStepSeconds},
          {"point_period_s", gdl::PointPeriodSeconds},
          {"run_record", RecordJson(inputs.record)},
          {"notes", inputs.notes},
          {"warnings", inputs.warnings},
          {"units", Units()}};
}

void AddAnalysis(Json& out) {
  using namespace gdl;
  out["scaling"] = {{"plot_extent", PlotExtent},
                    {"baseline", Shown(Baseline)},
                    {"run_min", RunMin},
                    {"run_max", RunMax},
                    {"print_scale", Shown(PrintScale)},
                    {"min_offset", Shown(MinOffset)},
                    {"signal_range", Shown(SignalRange)}};

  Json boundaries = Json::array();
  Json half_phi = Json::array();
  // Counted from 0, while the globals count from 1. The loop writes PhiBoundaries entries, so
  // HalfPhiClasses must be no smaller.
  std::array<double, HalfPhiClasses> half_phi_percent{};
  for (int k = 1; k <= PhiBoundaries; ++k) {
    // Boundary 1 is -1.5 phi, boundary 6 is 1.0 phi and boundary 12 is 4.0 phi.
    const double phi = -2 + 0.5 * k;
    boundaries.push_back(
        {{"boundary", k},
         {"phi", phi},
         {"time_s", Shown(ClassBoundary[k])},
         {"point", static_cast<long>(BoundaryPoint(k))},
         {"elapsed_s", static_cast<double>(BoundaryPoint(k)) * gdl::PointPeriodSeconds}});
    half_phi.push_back(
        {{"phi", phi}, {"value", Shown(BoundaryCounts[k])}, {"percent", Shown(HalfPhiPercent[k])}});
    // The statistics get the single itself, not the decimal that Shown makes of it.
    half_phi_percent[static_cast<std::size_t>(k - 1)] = HalfPhiPercent[k];
  }
  out["class_boundaries"] = boundaries;
  out["half_phi"] = half_phi;

  // The printed table has merged "New 0 Phi" by now; its rows showed the
  // closed percentages before that, which closing the table again gives.
  const Single new_zero_phi = PhiPercent[2];
  // This and the value above must be read before ClosePhiTable puts other percentages into
  // PhiPercent. Index j stands for j - 2 phi, so index 2 is 0 phi.
  const Single changed_to = PhiPercent[ChangedClass];
  ClosePhiTable();
  Json whole_phi = Json::array();
  for (int j = 1; j <= PhiClasses; ++j)
    whole_phi.push_back({{"phi", j - 2}, {"percent", Shown(PhiPercent[j])}});
  out["whole_phi"] = whole_phi;
  out["total_percent"] = Printed(PhiTotal);
  // Subtracted in Extended and rounded to single once, before it is formatted.
  out["remainder_percent"] = Printed(static_cast<Single>(100 - static_cast<Extended>(PhiTotal)));
  out["new_0_phi_percent"] = Printed(new_zero_phi);
  // A total of exactly 100 means there is no change to report. Otherwise the class is given with
  // its value before the change and the one saved above.
  out["change"] = PhiTotal == 100 ? Json(nullptr)
                                  : Json{{"phi", ChangedClass - 2},
                                         {"from_percent", Printed(ChangedFrom)},
                                         {"to_percent", Printed(changed_to)}};
  // Works on the copy made in the loop, which closing the whole-phi table cannot touch.
  out["statistics"] = StatisticsJson(ComputeGrainSizeStatistics(half_phi_percent));
}

void AddQuarterPhi(Json& out) {
  const auto quarter = gdl::ComputeQuarterPhi();
  Json classes = Json::array();
  // A class is labelled with its upper limit, so limit_phi must hold one entry more than percent.
  for (std::size_t i = 0; i < quarter.percent.size(); ++i)
    classes.push_back({{"phi", quarter.limit_phi[i + 1]}, {"percent", quarter.percent[i]}});
  out["quarter_phi"] = classes;
  out["statistics_quarter_phi"] = StatisticsJson(gdl::QuarterPhiStatistics(quarter));
}

void AddQuality(Json& out, const gdl::RunQuality& q) {
  out["quality"] = {{"ended_by", gdl::RunEndName(q.ended_by)},
                    {"baseline_drift_percent", Optional(q.baseline_drift_percent)},
                    {"clipped_points", q.clipped_points},
                    {"replaced_points", q.replaced_points},
                    {"noise_counts", q.noise_counts},
                    {"mass_balance_percent", Optional(q.mass_balance_percent)},
                    {"flags", q.flags}};
}

void AddTemperatureCorrection(Json& out, double water_temperature_c) {
  using namespace gdl;
  const auto times = CorrectedClassTimes(water_temperature_c);
  // ComputePhi reads its boundaries from this global, so they are swapped for the corrected ones
  // and this copy puts them back at the end. An early return in between would leave the program
  // with the wrong boundaries.
  const auto program_boundaries = ClassBoundary;
  // The delay factor counts points: 10 points of 0.05 s move every boundary by 0.5 s.
  const Extended delay = static_cast<Extended>(SampleInfo.DelayFactor) * TimeStep;
  for (int k = 1; k <= PhiBoundaries; ++k)
    ClassBoundary[k] = static_cast<Single>(times[static_cast<std::size_t>(k - 1)] + delay);
  Json correction = {{"water_temperature_c", water_temperature_c},
                     {"reference_temperature_c", ReferenceWaterTemperature},
                     {"class_times_s", times}};
  // This overwrites the half-phi and whole-phi globals too, which is why restoring the boundaries
  // alone would not be enough.
  if (ComputePhi()) {
    Json half_phi = Json::array();
    std::array<double, HalfPhiClasses> half_phi_percent{};
    for (int k = 1; k <= HalfPhiClasses; ++k) {
      half_phi.push_back({{"phi", -2 + 0.5 * k}, {"percent", Shown(HalfPhiPercent[k])}});
      half_phi_percent[static_cast<std::size_t>(k - 1)] = HalfPhiPercent[k];
    }
    ClosePhiTable();
    Json whole_phi = Json::array();
    for (int j = 1; j <= PhiClasses; ++j)
      whole_phi.push_back({{"phi", j - 2}, {"percent", Shown(PhiPercent[j])}});
    correction["half_phi"] = half_phi;
    correction["whole_phi"] = whole_phi;
    correction["statistics"] = StatisticsJson(ComputeGrainSizeStatistics(half_phi_percent));
  } else {
    // With no result the three keys are still there as null, beside the corrected class times.
    correction["half_phi"] = correction["whole_phi"] = correction["statistics"] = nullptr;
  }
  out["temperature_correction"] = correction;
  // The program's boundaries and values again.
  ClassBoundary = program_boundaries;
  (void)ComputePhi();
  // Brings the table back to the closed state in which AddAnalysis leaves it. The recomputation's
  // result is ignored because the same boundaries have already given one.
  ClosePhiTable();
}

void AddNoResult(Json& out) {
  out["result"] = nullptr;
  // The reason is a global left by the failed analysis, so it must be read before another run is
  // analysed.
  out["reason"] = platform::Cp437ToUtf8(gdl::NoResultReason);
}

Json StatisticsJson(const gdl::GrainSizeStatistics& s) {
  Json cumulative = Json::array();
  for (const auto& point : s.cumulative)
    cumulative.push_back({{"phi", point.phi}, {"percent_coarser", point.percent_coarser}});
  Json percentiles = Json::object();
  // JSON keys are strings, so levels are converted; the ordered object keeps them in the order of
  // PercentileLevels.
  for (std::size_t i = 0; i < gdl::PercentileLevels.size(); ++i)
    percentiles[std::to_string(gdl::PercentileLevels[i])] = s.percentile_phi[i];
  Json diameters = Json::object();
  for (std::size_t i = 0; i < gdl::DiameterLevels.size(); ++i)
    diameters[std::to_string(gdl::DiameterLevels[i])] = s.diameter_um[i];
  // Written as strings, like the keys of percentiles_phi.
  Json tail = Json::array();
  for (const int level : s.tail_percentiles) tail.push_back(std::to_string(level));
  const auto& fw = s.folk_ward;
  return {{"cumulative", cumulative},
          {"remainder_percent", s.remainder_percent},
          {"percentiles_phi", percentiles},
          {"folk_ward",
           {{"mean", fw.mean},
            {"sorting", fw.sorting},
            {"skewness", fw.skewness},
            {"kurtosis", fw.kurtosis},
            {"mean_class", fw.mean_class},
            {"sorting_class", fw.sorting_class},
            {"skewness_class", fw.skewness_class},
            {"kurtosis_class", fw.kurtosis_class}}},
          {"moments",
           {{"mean", s.moments.mean},
            {"sorting", s.moments.sorting},
            {"skewness", Optional(s.moments.skewness)},
            {"kurtosis", Optional(s.moments.kurtosis)}}},
          {"d_um", diameters},
          {"tail_assumed", s.tail_assumed()},
          {"tail_percentiles", tail}};
}

}  // namespace analyze
