// A save into a folder that already holds several samples, stopped after
// each of its file-system calls as a crash (or a power cut, which loses
// what was not synced) would stop it: the folder is as before the save or as
// after it, the ring included once the program's start has read the save's
// journal, and the save done again keeps every earlier record.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/service_error.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "platform/testing/recording_file_system.h"
#include "reports/result_files.h"
#include "reports/result_files_state.h"
#include "reports/sample_save.h"
#include "reports/tests/reports_test_support.h"

namespace gdl::testing {
namespace {

using platform::testing::RecordingFileSystem;
using Folder = std::map<std::string, std::string>;

class SampleSaveCrashTest : public ReportsTest {
 protected:
  SampleSaveCrashTest() : recorder_(host_.folder()) {
    host_.host().files().UseFileSystem(recorder_);
    // Three samples saved: the ring is full, GDL.NDX counts 3.
    for (const char* lab : {"1", "2", "3"}) {
      UseKnownSample();
      SampleInfo.LabDigits = lab;
      LoadRun(std::vector<Integer>{100, 200, static_cast<Integer>(std::stoi(lab))});
      SaveSample();
    }
    before_ = Contents();
    // The fourth sample, whose save the tests break.
    SampleInfo.LabDigits = "4";
    LoadRun(std::vector<Integer>{100, 200, 4});
    recorder_.Arm({});
    SaveSample();
    after_ = Contents();
    calls_ = static_cast<long>(recorder_.Calls().size());
    Restore(before_);
  }

  Folder Contents() const {
    Folder folder;
    for (const auto& entry : std::filesystem::directory_iterator(host_.folder()))
      folder[entry.path().filename().string()] = FileText(entry.path().filename().string());
    return folder;
  }
  void Restore(const Folder& folder) const {
    std::filesystem::remove_all(host_.folder());
    std::filesystem::create_directories(host_.folder());
    for (const auto& [name, bytes] : folder) host_.WriteFile(name, bytes);
  }

  // The committed part of the result files: the count record, the index
  // records and the data records it counts.
  std::string Committed(const Folder& folder) const {
    const auto state = InspectResultFiles(platform::Folder());
    if (!state.problem.empty() || !state.count) return "inconsistent: " + state.problem;
    const auto index = folder.count("GDL.NDX") ? folder.at("GDL.NDX") : "";
    const auto data = folder.count("GDL.DAT") ? folder.at("GDL.DAT") : "";
    return index.substr(0, (*state.count + 1) * IndexRecordLength) + "|" +
           data.substr(0, *state.count * DataRecordLength);
  }

  // Every file as before or as after; a whole file's temporary and the
  // save's journal may be left.
  void ExpectBeforeOrAfter(const std::string& what) {
    const Folder now = Contents();
    for (const auto& [name, bytes] : now) {
      if (name.ends_with(".new") || name == "GDL.NDX" || name == "GDL.DAT" || name == "GDL.JNL")
        continue;
      const bool as_before = before_.count(name) && before_.at(name) == bytes;
      const bool as_after = after_.count(name) && after_.at(name) == bytes;
      EXPECT_TRUE(as_before || as_after) << what << ": " << name;
    }
    for (const auto& [name, bytes] : before_)
      EXPECT_TRUE(now.count(name)) << what << ": " << name << " is gone";
    const std::string committed = Committed(now);
    EXPECT_TRUE(committed == Committed(before_) || committed == CommittedAfter())
        << what << ": " << committed.substr(0, 60);
  }
  // What the program's start makes of the folder: the ring goes with the
  // results, so the next save takes the ring file this one would have.
  void ExpectTheRingWithTheResults(const std::string& what) {
    recorder_.Arm({});
    RecoverInterruptedSave(platform::Folder());
    const std::string committed = Committed(Contents());
    const Folder& expected = committed == Committed(before_) ? before_ : after_;
    EXPECT_EQ(FileText("RawIndex.dat"), expected.at("RawIndex.dat")) << what;
  }
  std::string CommittedAfter() {
    const Folder now = Contents();
    Restore(after_);
    const std::string committed = Committed(after_);
    Restore(now);
    return committed;
  }

  RecordingFileSystem recorder_;
  Folder before_;
  Folder after_;
  long calls_ = 0;
};

TEST_F(SampleSaveCrashTest, ASavedSampleIsNotedWithItsRecordAndRingFile) {
  recorder_.Arm({});
  const auto saved = SaveSample();
  EXPECT_EQ(saved.Record, 4);
  EXPECT_EQ(saved.RawFile, "RawDat1.dat");
  EXPECT_NE(platform::Notes().Line().find("saved AB4: GDL.DAT record 4, RawDat1.dat"),
            std::string::npos)
      << platform::Notes().Line();
  const auto& written = platform::Notes().Written();
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(
      std::vector<std::string>(written.end() - 4, written.end()),
      (std::vector<std::string>{"RawDat1.dat (the run of AB4)", "RawIndex.dat",
                                "GDL.DAT record 4 (AB4)", "GDL.NDX record 5 and its count of 4"}));
}

TEST_F(SampleSaveCrashTest, ACrashAtAnyCallLeavesTheFolderAsBeforeOrAfter) {
  ASSERT_GT(calls_, 20) << "the save's calls";
  for (const bool keep_unsynced : {true, false}) {
    for (long crash_after = 0; crash_after < calls_; ++crash_after) {
      const std::string what = "crash after call " + std::to_string(crash_after) +
                               (keep_unsynced ? "" : ", unsynced writes lost");
      Restore(before_);
      RecordingFileSystem::Plan plan;
      plan.crash_after = crash_after;
      plan.keep_unsynced = keep_unsynced;
      recorder_.Arm(plan);
      EXPECT_THROW(SaveSample(), RecordingFileSystem::Crash) << what;
      ExpectBeforeOrAfter(what);
      ExpectTheRingWithTheResults(what);

      recorder_.Arm({});
      SaveSample();
      EXPECT_EQ(Contents(), after_) << what << ", then saved again";
    }
  }
}

TEST_F(SampleSaveCrashTest, AFailedCallLeavesTheFolderAsBeforeOrAfterAndARetrySaves) {
  for (long fail_call = 1; fail_call <= calls_; ++fail_call) {
    const std::string what = "call " + std::to_string(fail_call) + " failing";
    Restore(before_);
    RecordingFileSystem::Plan plan;
    plan.fail_call = fail_call;
    recorder_.Arm(plan);
    try {
      SaveSample();
      ADD_FAILURE() << what << " was not reported";
    } catch (const platform::ServiceError& error) {
      EXPECT_TRUE(std::string(error.what()).ends_with(": No space left on device"))
          << what << ": " << error.what();
    }
    ExpectBeforeOrAfter(what);

    recorder_.Arm({});
    SaveSample();
    EXPECT_EQ(Contents(), after_) << what << ", then saved again";
  }
}

}  // namespace
}  // namespace gdl::testing
