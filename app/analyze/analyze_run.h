// The post-run processing of the program applied to a run from a raw-data
// file, ending with the printed table.
#pragma once

namespace analyze {

// Runs the program's routines in the program's order and returns false when
// the run gives no result (their message is then on the screen).
[[nodiscard]] bool AnalyzeRun(int filter_passes);

}  // namespace analyze
