#include "reports/fitting_run_record.h"

#include <fstream>
#include <sstream>

namespace gdl {

FittingRecord FindFittingRunRecord(const std::filesystem::path& raw_file,
                                   std::string_view raw_bytes, const RawRun& run) {
  FittingRecord found;
  std::ifstream in(RunRecordFileName(raw_file.string()), std::ios::binary);
  if (!in) return found;
  std::ostringstream text;
  text << in.rdbuf();
  auto record = ParseRunRecord(text.str(), found.fault);
  if (record && (record->raw_points != static_cast<long>(run.Counts.size()) ||
                 record->raw_crc32 != RawDataChecksum(raw_bytes)))
    found.fault = "it belongs to another run than the one in " + raw_file.filename().string();
  if (found.fault.empty()) found.record = std::move(record);
  return found;
}

}  // namespace gdl
