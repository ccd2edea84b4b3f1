// PRINT & SAVE when a file cannot be written: the error window gives the
// reason, the run stays unsaved in memory, the menu returns, and once the
// operator has fixed the cause the save goes through. What is checked is
// what the operator sees and the folder's bytes.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "control/tests/options_menu_fixture.h"
#include "platform/services.h"
#include "platform/status_notes.h"
#include "platform/testing/recording_file_system.h"
#include "reports/result_files_repair.h"
#include "reports/result_files_state.h"
#include "shared_data/program_data.h"

namespace gdl {
namespace {

using platform::testing::RecordingFileSystem;

// The operator: when `text` is on the screen, keeps the screen, fixes the
// cause and presses a key.
class Operator : public platform::InputSource {
 public:
  Operator(platform::Host& host, std::string text, std::function<void()> fix)
      : host_(host), text_(std::move(text)), fix_(std::move(fix)) {}
  void Pump() override {
    // Acts once only: Pump can run again while the same window is still displayed, and a second
    // key would reach the menu behind it.
    if (acted_) return;
    const std::string screen = host_.video().DisplayedText();
    if (screen.find(text_) == std::string::npos) return;
    acted_ = true;
    // Kept because the key pressed below closes the window, while WindowLine is asked about it
    // after the loop has ended.
    screen_ = screen;
    // The cause is fixed before the key goes in, so the retry from the menu already meets the
    // mended folder.
    if (fix_) fix_();
    host_.PushKey("x");
  }
  bool Exhausted() const override { return true; }
  // The error window's line `line` on the screen the operator read: the
  // text between its frame's sides, which stand at columns 40 and beyond.
  std::string WindowLine(int line) const {
    std::istringstream lines(screen_);
    std::string row;
    for (int i = 0; i < 2 + line; ++i) std::getline(lines, row);
    const std::string side = "\xE2\x94\x82";  // the single frame line, in UTF-8
    const auto left = row.find(side);
    if (left == std::string::npos) return "no window";
    int column = 1;  // characters before the side, counted as UTF-8 lead bytes
    // A frame character takes three bytes in UTF-8, so the byte offset is not the column.
    // Continuation bytes (10xxxxxx) are passed over; 39 characters before the side give column 40.
    for (std::size_t i = 0; i < left; ++i)
      if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
    if (column != 40) return "window at column " + std::to_string(column);
    // Skips the side's bytes and the one blank after it; the next side found from here is the
    // right one.
    const auto start = left + side.size() + 1;
    std::string text = row.substr(start, row.find(side, start) - start);
    // Drops the trailing blanks. For a blank line find_last_not_of gives npos, and npos + 1 wraps
    // to 0, which leaves an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  bool Acted() const { return acted_; }

 private:
  platform::Host& host_;
  std::string text_;
  std::function<void()> fix_;
  bool acted_ = false;
  std::string screen_;
};

// Save (fails), the menu again, save again, NEXT SAMPLE.
const char kSaveTwiceKeys[] =
    "key Esc\nkey Esc\nuntil Select the action\nkey 2\nwait 1\nuntil Select the action\n"
    "key 2\nwait 1\nuntil Select the action\nkey 9\n";

class SaveFaultTest : public OptionsMenuTest {
 protected:
  // A snapshot of file names and bytes. The map sorts by name, so two snapshots compare equal
  // whatever order the directory lists its files in.
  std::map<std::string, std::string> Folder() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(test_->folder())) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      files[entry.path().filename().string()] = bytes.str();
    }
    return files;
  }
  // Call it after Start, which makes a new host each time. The host is given a plain pointer, so
  // the fixture owns the operator and keeps it through Loop().
  void WaitForFault(const std::string& text, std::function<void()> fix = {}) {
    operator_ = std::make_unique<Operator>(test_->host(), text, std::move(fix));
    test_->host().AddInputSource(operator_.get());
  }
  std::string WindowLine(int line) const { return operator_->WindowLine(line); }
  // DataSaved shows only what the menu believes; the inspection looks at the result files
  // themselves.
  void ExpectSavedOnce() {
    EXPECT_EQ(DataSaved, 1);
    const auto state = InspectResultFiles(platform::Folder());
    EXPECT_EQ(state.problem, "");
  }

  std::unique_ptr<Operator> operator_;
};

// A first run saves without a fault, to give the expected folder and the number of file system
// calls. Then the save is repeated once for each call, with that call failing: item 2 fails, item
// 2 again saves, and item 9 leaves without a further save.
TEST_F(SaveFaultTest, AFailedCallAtAnyPointOfTheSaveIsShownAndARetrySaves) {
  std::unique_ptr<RecordingFileSystem> recorder;
  const auto record = [&recorder](platform::testing::TestHost& host) {
    recorder = std::make_unique<RecordingFileSystem>(host.folder());
    host.host().files().UseFileSystem(*recorder);
  };
  Start("key Esc\nkey Esc\nuntil Select the action\nkey 9\n", record);
  // Armed after Start, so that the calls of the set-up are not among those made to fail.
  recorder->Arm({});
  ASSERT_EQ(Loop(), -1) << message_;
  const auto saved = Folder();
  const auto calls = static_cast<long>(recorder->Calls().size());
  // With no calls recorded the loop below would pass without testing anything.
  ASSERT_GT(calls, 20);

  for (long fail_call = 1; fail_call <= calls; ++fail_call) {
    const std::string what = "call " + std::to_string(fail_call) + " failing";
    Start(kSaveTwiceKeys, record);
    WaitForFault("No space left on device");
    RecordingFileSystem::Plan plan;
    plan.fail_call = fail_call;
    recorder->Arm(plan);
    const Integer points = LastPoint;
    ASSERT_EQ(Loop(), -1) << what << ": " << message_;
    ASSERT_TRUE(operator_->Acted()) << what;
    EXPECT_EQ(WindowLine(1), "PRINT & SAVE failed, the run is kept:") << what;
    // Only the ending is compared, because the name before it depends on which call failed.
    EXPECT_TRUE(WindowLine(2).ends_with(": No space left on device")) << what << WindowLine(2);
    EXPECT_EQ(WindowLine(5), "Fix it, then choose again.") << what;
    EXPECT_EQ(LastPoint, points) << what;
    ExpectSavedOnce();
    // Byte for byte the folder of the faultless run: a leftover working file, a missing file or a
    // doubled record would show here.
    EXPECT_EQ(Folder(), saved) << what;
  }
}

TEST_F(SaveFaultTest, AFullDiskIsNamedAndTheSaveGoesThroughOnceThereIsRoom) {
  bool mounted = false;
  std::string why;
  Start(kSaveTwiceKeys, [&](platform::testing::TestHost& host) {
    const auto folder = host.folder();
    // The small file system covers the test folder before Start goes on, so the disk is already
    // full when the plot is drawn.
    mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted) {
      why = std::strerror(errno);
      return;
    }
    // Written before the filler, while there is still room for it.
    std::ofstream(folder / "RawIndex.dat") << " 0 \r\n";
    std::ofstream filler(folder / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // The flush sends each block out at once, so a full disk ends the loop at the block that does
    // not fit. 64k holds 16 blocks of 4096 bytes, so it ends after 16 at most.
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  });
  if (!mounted) GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << why;
  const auto folder = test_->folder();
  // The plot was drawn on the full disk: the phi window's lines came from memory.
  EXPECT_EQ(platform::Notes().Line().find("PHIDUMMY: No space left on device") != std::string::npos,
            true)
      << platform::Notes().Line();
  EXPECT_EQ(PhiLines(1), "PHI          VALUE    PERCENTAGE");
  WaitForFault("No space left", [&folder] { std::filesystem::remove(folder / "filler"); });
  EXPECT_EQ(Loop(), -1) << message_;
  // The save's journal is its first write.
  EXPECT_EQ(WindowLine(2), "GDL.JNL: No space left on device");
  ExpectSavedOnce();
  EXPECT_EQ(std::filesystem::file_size(folder / "GDL.DAT"), 181u);
  // The raw data file carries the fixture's 1500 points and then its laboratory letters, digits
  // and sample name.
  EXPECT_NE(Folder()["RawDat1.dat"].find(" 1500 \r\nAB\r\n123\r\nS1\r\n"), std::string::npos);
  ::umount2(folder.c_str(), MNT_DETACH);
}

TEST_F(SaveFaultTest, AReadOnlyGdlDatRefusesTheSaveBeforeAnythingIsWritten) {
  bool mounted = false;
  std::string why;
  std::filesystem::path data;
  Start(kSaveTwiceKeys, [&](platform::testing::TestHost& host) {
    data = host.folder() / "GDL.DAT";
    // The index starts with a count field of 9 characters, followed by 9 characters for each
    // sample; GDL.DAT gets one 181-byte record to match the count of 1.
    host.WriteFile("GDL.NDX", " 1       ZZ1  OGDL");
    host.WriteFile("GDL.DAT", std::string(181, 'z'));
    // Two calls, because Linux ignores the read-only flag while making a bind mount; the remount
    // then applies it. The file must exist before it can be bound onto itself.
    mounted =
        ::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
        ::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    // Read at once, before the unmount below can change errno.
    if (!mounted) why = std::strerror(errno);
  });
  // The bind may have worked and only the remount failed, so the mount is detached on this path
  // too.
  if (!mounted) {
    ::umount2(data.c_str(), MNT_DETACH);
    GTEST_SKIP() << "a read-only bind mount is not allowed here: " << why;
  }
  const auto before = Folder();
  std::map<std::string, std::string> at_the_fault;
  // The snapshot comes before the unmount, so it shows the folder as the refusal left it.
  WaitForFault("Read-only file system", [&] {
    at_the_fault = Folder();
    ::umount2(data.c_str(), MNT_DETACH);
  });
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_EQ(WindowLine(2), "GDL.DAT: Read-only file system");
  EXPECT_EQ(at_the_fault, before) << "nothing is written before the refusal";
  ExpectSavedOnce();
  // The count goes from 1 to 2 and the new entry follows the old one, which stays as it was.
  EXPECT_EQ(Folder()["GDL.NDX"], " 2       ZZ1  OGDLAB123OGDL");
}

TEST_F(SaveFaultTest, ADamagedCountIsNamedAndARepairLetsTheSaveGoOn) {
  Start(kSaveTwiceKeys, [](platform::testing::TestHost& host) {
    // The count is unreadable, but both files still agree on two samples: 9 + 2 x 9 characters
    // here and 2 x 181 bytes in GDL.DAT.
    host.WriteFile("GDL.NDX", "abc      ZZ1  OGDLZZ2  OGDL");
    host.WriteFile("GDL.DAT", std::string(2 * 181, 'z'));
  });
  const auto before = Folder();
  std::map<std::string, std::string> at_the_fault;
  // The window breaks the message after "no", so the awaited text has to fit on one of its lines.
  WaitForFault("sample count holds no", [&] {
    at_the_fault = Folder();
    RepairResultFiles(platform::Folder());
  });
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_EQ(WindowLine(2), "GDL.NDX: the sample count holds no");
  EXPECT_EQ(WindowLine(3), "number (GDL.NDX holds 2 index");
  EXPECT_EQ(WindowLine(4), "records, GDL.DAT 2 data records)");
  EXPECT_EQ(at_the_fault, before);
  ExpectSavedOnce();
  // The repair restores a count of 2 from the records, and the retried save makes it 3.
  EXPECT_EQ(Folder()["GDL.NDX"], " 3       ZZ1  OGDLZZ2  OGDLAB123OGDL");
}

// NEXT SAMPLE saves an unsaved run first; when that fails the run stays,
// with the menu, rather than going on to the next sample without it.
TEST_F(SaveFaultTest, NextSampleThatCannotSaveKeepsTheRunAndTheMenu) {
  Start(
      "key Esc\nkey Esc\nuntil Select the action\nkey 9\nwait 1\nuntil Select the action\n"
      "key 8\n",
      [](platform::testing::TestHost& host) { host.WriteFile("GDL.NDX", "abc      "); });
  // No fix is given: the key only closes the error window, the count stays damaged, and item 8
  // then leaves with the run unsaved.
  WaitForFault("sample count holds no");
  EXPECT_EQ(Loop(), -1) << message_;
  EXPECT_TRUE(operator_->Acted());
  EXPECT_EQ(DataSaved, 0);
  EXPECT_FALSE(Saved("GDL.DAT"));
  EXPECT_FALSE(Saved("RawDat1.dat"));
}

}  // namespace
}  // namespace gdl
