// What a saved sample's run shows beyond its GDL.DAT record: the quarter-phi
// classes, their statistics and the run's quality, analysed from the ring
// file it was saved in and its run record as gdl-analyze FILE --json
// analyses them. A sample without both has none of them: nothing is guessed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/grain_size_statistics.h"
#include "analysis/quarter_phi.h"
#include "analysis/run_quality.h"
#include "reports/ring_runs.h"
#include "reports/saved_results.h"

namespace gdl {

struct RunFigures {
  std::array<double, QuarterPhiClasses> quarter_percent{};  // fine limits -1.25 to 4.0
  GrainSizeStatistics quarter_statistics;
  RunQuality quality;
};

struct SampleRun {
  std::string raw_file;               // RawDat1.dat to RawDat3.dat
  std::optional<RunFigures> figures;  // nothing when the run gives no result
};

// The run analysed with its record's delay factor and no further filter
// pass (its counts are saved filtered). Uses the program's run, sample and
// phi data; the routines' screen lines are not shown.
std::optional<RunFigures> RecordedRunFigures(const RawRun& run, const RunRecord& record);

// For each saved sample, in order, its run: each ring run with a record,
// newest first, is the newest sample's of its lab number and sample
// identifier that has no run yet (the ring holds the last runs saved, so an
// older namesake is not it, unless a newer run took the newer namesake).
std::vector<std::optional<SampleRun>> SampleRuns(const SavedResults& saved,
                                                 const std::vector<RingRun>& ring);

}  // namespace gdl
