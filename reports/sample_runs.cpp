#include "reports/sample_runs.h"

#include <algorithm>

#include "analysis/run_analysis.h"
#include "platform/silent_screen.h"
#include "reports/run_quality_of.h"

namespace gdl {
namespace {

bool Newer(const SavedSample& a, const SavedSample& b) {
  return a.date_time != b.date_time ? a.date_time > b.date_time : a.record > b.record;
}

// The index of the newest saved sample the run names that has no run yet.
std::optional<std::size_t> NewestNamesake(const SavedResults& saved, const RawRun& run,
                                          const std::vector<std::optional<SampleRun>>& taken) {
  const std::string lab_number = RingRunLabNumber(run);
  const std::string sample_id = RingRunSampleId(run);
  std::optional<std::size_t> newest;
  for (std::size_t k = 0; k < saved.samples.size(); ++k) {
    const SavedSample& sample = saved.samples[k];
    if (taken[k] || sample.lab_number != lab_number || sample.sample_id != sample_id) continue;
    if (!newest || Newer(sample, saved.samples[*newest])) newest = k;
  }
  return newest;
}

}  // namespace

std::optional<RunFigures> RecordedRunFigures(const RawRun& run, const RunRecord& record) {
  LoadRunForAnalysis(run, record.delay_factor);
  const platform::SilentScreen screen;
  if (!ComputeRunPhi(0)) return std::nullopt;
  RunFigures figures;
  const QuarterPhiDistribution quarter = ComputeQuarterPhi();
  figures.quarter_percent = quarter.percent;
  figures.quarter_statistics = QuarterPhiStatistics(quarter);
  figures.quality = RunQualityOf(run, record);
  return figures;
}

std::vector<std::optional<SampleRun>> SampleRuns(const SavedResults& saved,
                                                 const std::vector<RingRun>& ring) {
  // Newest run first, so replicates of one sample saved one after the other
  // each find their own record: the newest run the newest record. The ring's
  // index tells the order; without it the runs' start times do.
  std::vector<const RingRun*> recorded;
  for (const RingRun& ring_run : ring)
    if (ring_run.record) recorded.push_back(&ring_run);
  std::stable_sort(recorded.begin(), recorded.end(), [](const RingRun* a, const RingRun* b) {
    if (a->saves_ago && b->saves_ago) return *a->saves_ago < *b->saves_ago;
    return a->record->started_at > b->record->started_at;
  });
  std::vector<std::optional<SampleRun>> runs(saved.samples.size());
  for (const RingRun* ring_run : recorded) {
    const auto sample = NewestNamesake(saved, ring_run->run, runs);
    if (!sample) continue;
    runs[*sample] =
        SampleRun{ring_run->file_name, RecordedRunFigures(ring_run->run, *ring_run->record)};
  }
  return runs;
}

}  // namespace gdl
