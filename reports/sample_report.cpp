#include "reports/sample_report.h"

#include <string>

#include "platform/printer.h"
#include "platform/services.h"
#include "shared_data/numbers.h"
#include "shared_data/program_data.h"

namespace gdl {

namespace {

constexpr char LineEnd[] = "\r\n";

// The stamp is taken from the system date, so the month is 1 to 12; an
// unset stamp (month 0) prints no name rather than reading off the table.
const std::string& MonthName(Integer month) {
  static const std::string none;
  return month >= 1 && month <= 12 ? MonthNames[static_cast<std::size_t>(month)] : none;
}

// The header's lines, each ended by CR LF.
std::string SampleReportText() {
  const auto& info = SampleInfo;
  std::string text;
  const auto line = [&](const std::string& content) { text += content + LineEnd; };

  line("Lab Number " + info.LabLetters + info.LabDigits);
  line("Operator: " + info.OperatorName + "   Requested by: " + info.RequestedBy);
  line("Cruise I.D.      " + info.CruiseId);
  line("Project I.D.     " + info.ProjectId);
  line("Sample I.D.      " + info.SampleId);
  line("Sample weight:   " + FreeFormat(info.SampleWeight));
  line("Coarse weight:   " + FreeFormat(info.CoarseWeight));
  line("Sand weight:     " + FreeFormat(info.SandWeight));
  if (info.HasGravel != 0) {
    line("Gravel Fraction Percentages:");
    for (int k = 1; k <= 5; ++k)
      line(FreeFormat(-k) +
           " Phi % = " + FreeFormat(info.GravelPercent[static_cast<std::size_t>(k)]));
  }
  const auto& stamp = DateStamp;
  line(stamp.HourText + ":" + stamp.MinuteText + ":" + stamp.SecondText + " " +
       MonthName(stamp.MonthNumber) + " " + stamp.DayText + ", " + stamp.YearText);
  line("");
  return text;
}

}  // namespace

void PrintSampleReport() {
  platform::Print().Write(SampleReportText());
}

}  // namespace gdl
