// A simulated PC with an empty current folder and a memory printer, and the
// samples that the report and file tests print and save.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/phi_table.h"
#include "platform/testing/test_host.h"
#include "reports/result_files.h"
#include "shared_data/program_data.h"

namespace gdl::testing {

// The stamp as the form's pass would have taken it.
inline void SetStamp(const std::string& time, const std::string& date) {
  DateStamp.TimeText = time;
  DateStamp.DateText = date;
  DateStamp.HourText = time.substr(0, 2);
  DateStamp.MinuteText = time.substr(3, 2);
  DateStamp.SecondText = time.substr(6, 2);
  DateStamp.MonthNumber = static_cast<Integer>(std::stoi(date.substr(0, 2)));
  DateStamp.DayText = date.substr(3, 2);
  DateStamp.YearText = date.substr(6, 4);
}

// Lab number AB123, weights 25.5, 12.34 and 0.5, a gravel fraction, and
// the phi table's percentages after its "New 0 Phi" merge.
inline void UseKnownSample() {
  SampleInfo.OperatorName = "J. Smith";
  SampleInfo.RequestedBy = "Dr. Brown";
  SampleInfo.CruiseId = "HU99-021";
  SampleInfo.ProjectId = "SHELF SANDS";
  SampleInfo.SampleId = "CORE 7 12-14CM";
  SampleInfo.LabLetters = "AB";
  SampleInfo.LabDigits = "123";
  SampleInfo.SampleWeight = 25.5f;
  SampleInfo.CoarseWeight = 12.34f;
  SampleInfo.SandWeight = 0.5f;
  SampleInfo.HasGravel = -1;
  SampleInfo.GravelPercent = {0, 12.5f, 30, 20, 25, 12.5f};
  SetStamp("14:05:09", "03-05-2000");
  PhiPercent = {0, 10, 30, 30, 20, 10, 10};
}

// Lab number CD7 without gravel: every text empty, a sample weight of
// 123.456 and no other, stamped 09:00:00 on 12-01-1999.
inline void UseBareSample() {
  SampleInfo = SampleInformation{};
  SampleInfo.LabLetters = "CD";
  SampleInfo.LabDigits = "7";
  for (auto* text : {&SampleInfo.SampleId, &SampleInfo.ProjectId, &SampleInfo.CruiseId,
                     &SampleInfo.RequestedBy, &SampleInfo.OperatorName})
    text->clear();
  SampleInfo.SampleWeight = 123.456f;
  SetStamp("09:00:00", "12-01-1999");
  PhiPercent = {0, 0, 5, 40, 35, 15, 5};
}

class ReportsTest : public ::testing::Test {
 protected:
  ReportsTest() {
    ResetProgramData();
    PhiPercent.fill(0);
  }

  std::string FileText(const std::string& name) const {
    std::ifstream in(host_.folder() / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool FileExists(const std::string& name) const {
    return std::filesystem::exists(host_.folder() / name);
  }

  platform::testing::TestHost host_;
};

// The known sample and the bare one, saved by the program as records 1 and 2,
// for the tests that read saved results back.
class SavedSamplesTest : public ReportsTest {
 protected:
  SavedSamplesTest() {
    UseKnownSample();
    SaveResults();
    UseBareSample();
    SaveResults();
  }

  // Overwrites `bytes` at `offset` of GDL.DAT's record `number`.
  void DamageRecord(long number, std::size_t offset, const std::string& bytes) const {
    std::string data = FileText("GDL.DAT");
    data.replace(static_cast<std::size_t>(number - 1) * DataRecordLength + offset, bytes.size(),
                 bytes);
    host_.WriteFile("GDL.DAT", data);
  }
};

}  // namespace gdl::testing
