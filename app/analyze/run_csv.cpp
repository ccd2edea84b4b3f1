#include "app/analyze/run_csv.h"

#include "reports/csv_writer.h"
#include "reports/run_record.h"

namespace analyze {

void WriteRunCsv(std::ostream& out, const gdl::RawRun& run, int delay_factor) {
  gdl::CsvWriter csv(out);
  csv.Record({"point", "time_s", "elapsed_s", "count"});
  for (std::size_t i = 0; i < run.Counts.size(); ++i) {
    const long point = static_cast<long>(i) + 1;
    // In hundredths, so the time is an exact decimal.
    const double time = static_cast<double>((point - delay_factor) * 5) / 100;
    const double elapsed = static_cast<double>(point) * gdl::PointPeriodSeconds;
    csv.Record({std::to_string(point), gdl::CsvNumber(time), gdl::CsvNumber(elapsed),
                std::to_string(run.Counts[i])});
  }
}

}  // namespace analyze
