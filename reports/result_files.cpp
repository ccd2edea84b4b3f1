#include "reports/result_files.h"

#include <string>

#include "analysis/phi_table.h"
#include "platform/files.h"
#include "platform/service_error.h"
#include "platform/services.h"
#include "reports/record_fields.h"
#include "reports/result_files_state.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr std::size_t TextWidth = 16;
constexpr std::size_t WeightWidth = 7;
constexpr std::size_t PercentWidth = 5;

std::string LabNumber() {
  return SampleInfo.LabLetters + SampleInfo.LabDigits;
}

// The number of data records written so far. Other tools share these files,
// so counts that disagree with the records present stop the save rather than
// overwrite another sample; so does a full count record.
Integer SavedCount(const ResultFilesState& state) {
  if (!state.problem.empty()) throw platform::ServiceError(state.problem);
  if (*state.count >= MaxRecordCount)
    throw platform::ServiceError(std::string(ResultIndexFile) + " already counts " +
                                 std::to_string(MaxRecordCount) +
                                 " samples, the most its count record holds");
  return static_cast<Integer>(*state.count);
}

std::string NumberOrRefuse(Single value, std::size_t width, const char* what) {
  auto field = NumberField(value, width);
  if (!field)
    throw platform::ServiceError(std::string(what) + " " + FreeFormatNoBlank(value) +
                                 " does not fit its field in " + std::string(ResultDataFile));
  return *field;
}

std::string DateField() {
  const auto& stamp = DateStamp;
  return LeftJustified(LastCharacters(FreeFormatNoBlank(stamp.MonthNumber), 2) + stamp.DayText +
                           LastCharacters(stamp.YearText, 4),
                       8);
}

std::string TimeField() {
  const auto& stamp = DateStamp;
  return LeftJustified(stamp.HourText + ":" + stamp.MinuteText + ":" + stamp.SecondText, 8);
}

std::string DataRecord() {
  const auto& info = SampleInfo;
  std::string record = std::string(6, ' ') + LeftJustified(LabNumber(), 5) + "GDL";
  for (const auto* text :
       {&info.SampleId, &info.ProjectId, &info.CruiseId, &info.RequestedBy, &info.OperatorName})
    record += LeftJustified(*text, TextWidth);
  record += DateField() + TimeField();
  record += NumberOrRefuse(info.SampleWeight, WeightWidth, "Sample weight");
  record += NumberOrRefuse(info.CoarseWeight, WeightWidth, "Coarse weight");
  record += NumberOrRefuse(info.SandWeight, WeightWidth, "Sand weight");
  // Coarsest gravel class first: -5 phi down to -1 phi.
  for (std::size_t k = 5; k >= 1; --k)
    record += NumberOrRefuse(info.GravelPercent[k], PercentWidth, "Gravel percentage");
  // PhiPercent(2) already holds "New 0 Phi", the -1 phi class merged in.
  for (std::size_t j = 2; j <= 6; ++j)
    record += NumberOrRefuse(PhiPercent[j], PercentWidth, "Phi percentage");
  return record;
}

}  // namespace

Integer CheckResults() {
  const Integer saved = SavedCount(InspectResultFiles(platform::Folder()));
  (void)DataRecord();
  return saved;
}

Integer SaveResults() {
  auto& folder = platform::Folder();
  const ResultFileLooks looks = LookAtResultFiles(folder, IndexRecordLength, 0);
  const Integer saved = SavedCount(InspectResultFiles(looks));
  const Integer record_number = static_cast<Integer>(saved + 1);
  // Everything is built before the first write, so a refusal leaves both
  // files as they were.
  const std::string data_record = DataRecord();
  const std::string index_record = LeftJustified(LabNumber(), 5) + "O" + "GDL";
  // A save whose failure was reported after its count landed (a sync that
  // failed, a crash before the program knew) is not written twice when the
  // operator chooses it again.
  if (saved >= 1 && folder.ReadRecord(ResultDataFile, DataRecordLength, saved) == data_record &&
      folder.ReadRecord(ResultIndexFile, IndexRecordLength, saved + 1) == index_record)
    return saved;
  // The count record is the commit point: it is written last, and a new
  // index starts, whole or not at all, with a count of none so that a crash
  // before the count leaves a file that says so.
  // The rest of the count record stays as the look above read it.
  std::string old_record = looks.index.head.value_or("").substr(0, IndexRecordLength);
  if (!looks.index.exists) {
    old_record = LeftJustified(FreeFormatNoBlank(Integer{0}), IndexRecordLength);
    folder.WriteAll(ResultIndexFile, old_record);
  }
  old_record.resize(IndexRecordLength, ' ');
  folder.WriteRecord(ResultDataFile, DataRecordLength, record_number, data_record);
  folder.WriteRecord(ResultIndexFile, IndexRecordLength, record_number + 1, index_record);
  folder.WriteRecord(ResultIndexFile, IndexRecordLength, 1,
                     LeftJustified(FreeFormatNoBlank(record_number), CountFieldWidth) +
                         old_record.substr(CountFieldWidth));
  return record_number;
}

}  // namespace gdl
