/*
 * Sends text through file, device and command printers into temporary files, FIFOs and shell
 * commands, then compares what arrived. Failures are checked by the exact message of the
 * ServiceError that Write throws, which names the target and the reason. The end of a printer's
 * scope matters in the command tests: it sends off text still waiting for a page end, so the last
 * job is looked for only after it.
 */
#include "platform/host/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/service_error.h"
#include "platform/testing/test_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

using platform::testing::ReadFile;

// The message of the ServiceError that `write` throws, or "no error".
template <typename Write>
std::string FailureOf(Write write) {
  // An exception of another type passes through and fails the test.
  try {
    write();
  } catch (const ServiceError& error) {
    return error.what();
  }
  return "no error";
}

class PrinterSinkTest : public ::testing::Test {
 protected:
  // Must stay declared before folder_, which is initialised from its path.
  const platform::testing::TemporaryFolder temporary_{"gdl-printers"};
  const fs::path folder_ = temporary_.path();
};

TEST_F(PrinterSinkTest, AFileIsOpenedOnceAndAppendedTo) {
  const fs::path path = folder_ / "printer.prn";
  // The unnamed stream closes at the end of this statement, so its text is in the file before the
  // printer appends.
  std::ofstream(path) << "earlier\n";
  {
    FilePrinter printer(path);
    printer.Write("one ");
    // Moved away while open: the rest of the run still goes to the same file.
    fs::rename(path, folder_ / "moved.prn");
    printer.Write("two");
  }
  EXPECT_EQ(ReadFile(folder_ / "moved.prn"), "earlier\none two");
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PrinterSinkTest, AFileThatCannotBeOpenedSaysWhyAndTheNextWriteTriesAgain) {
  const fs::path path = folder_ / "later" / "printer.prn";
  FilePrinter printer(path);
  EXPECT_EQ(FailureOf([&] { printer.Write("lost"); }),
            "printer " + path.string() + ": No such file or directory");
  fs::create_directories(path.parent_path());
  printer.Write("kept");
  // Read while the printer is still open: Write must not keep bytes back in a buffer.
  EXPECT_EQ(ReadFile(path), "kept");
}

// A printer file may be a FIFO to another program: one that has gone away
// is a failure to report, not a signal that ends the program.
TEST_F(PrinterSinkTest, AFileThatIsAPipeWhoseReaderLeftSaysSo) {
  const fs::path path = folder_ / "printer.fifo";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  // The read end has to exist before the printer opens the FIFO: a blocking open for writing would
  // wait for one on this same thread, and a non-blocking one would fail.
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  FilePrinter printer(path);
  printer.Write("taken");
  close(reader);
  EXPECT_EQ(FailureOf([&] { printer.Write("lost"); }),
            "printer " + path.string() + ": Broken pipe");
}

TEST_F(PrinterSinkTest, ADeviceErrorCarriesTheSystemsReason) {
  // /dev/full opens but refuses the write, while the missing device fails at the open; both
  // reasons come out in the same form.
  DevicePrinter full("/dev/full");
  EXPECT_EQ(FailureOf([&] { full.Write("x"); }), "printer /dev/full: No space left on device");
  DevicePrinter missing("/dev/usb/no-such-lp");
  EXPECT_EQ(FailureOf([&] { missing.Write("x"); }),
            "printer /dev/usb/no-such-lp: No such file or directory");
  DevicePrinter null("/dev/null");
  EXPECT_EQ(FailureOf([&] { null.Write("x"); }), "no error");
}

// A FIFO stands for a printer device that takes its bytes slower than they come.
class SlowDevice {
 public:
  explicit SlowDevice(const fs::path& path) : path_(path) {
    mkfifo(path.c_str(), 0600);
    reader_ = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~SlowDevice() {
    if (reader_ >= 0) close(reader_);
  }
  // Reads in small pieces until `count` bytes have come.
  std::string Take(std::size_t count) {
    std::string got;
    char piece[997];
    while (got.size() < count) {
      pollfd ready{reader_, POLLIN, 0};
      // Ten seconds without data end the wait with what has come so far, so a stalled printer
      // fails the comparison instead of hanging the test.
      if (poll(&ready, 1, 10000) <= 0) break;
      const ssize_t n = read(reader_, piece, sizeof piece);
      if (n > 0) got.append(piece, static_cast<std::size_t>(n));
    }
    return got;
  }

 private:
  fs::path path_;
  int reader_ = -1;
};

TEST_F(PrinterSinkTest, ADeviceGetsEveryByteThroughShortWritesAndBusySpells) {
  const fs::path path = folder_ / "lp0";
  SlowDevice device(path);
  std::string job;
  // The bytes cycle through 0 to 250. A period of 251 shares no factor with power-of-two buffer
  // sizes, so a block of such a size lost or sent twice shifts the pattern and shows.
  for (int i = 0; i < 300000; ++i) job += static_cast<char>(i * 7 % 251);
  std::string got;
  // Has to read alongside the write: 300000 bytes outgrow a FIFO's usual 64 KiB, so Write could
  // not finish with nobody draining it.
  std::thread reader([&] { got = device.Take(job.size()); });
  DevicePrinter printer(path);
  printer.Write(job);
  reader.join();
  EXPECT_TRUE(got == job) << got.size() << " bytes of " << job.size();
}

TEST_F(PrinterSinkTest, ADeviceThatTakesNothingIsReportedNotWaitedForForever) {
  const fs::path path = folder_ / "lp0";
  SlowDevice device(path);  // open, but never reading
  DevicePrinter printer(path, std::chrono::milliseconds(0));
  EXPECT_EQ(FailureOf([&] { printer.Write(std::string(1 << 20, 'x')); }),
            "printer " + path.string() + ": not ready, it took nothing for 0 ms");
}

class CommandSinkTest : public PrinterSinkTest {
 protected:
  // A command that keeps each job it gets as jobs/job-N.
  std::string Recorder() const {
    fs::create_directories(folder_ / "jobs");
    const std::string jobs = (folder_ / "jobs").string();
    // Files are counted before cat creates the new one, so the first job is job-0 and the next
    // job-1; Jobs() relies on this and stops at the first missing number.
    return "n=$(ls " + jobs + " | wc -l); cat > " + jobs + "/job-$n";
  }
  std::vector<std::string> Jobs() const {
    std::vector<std::string> jobs;
    for (int n = 0; fs::exists(folder_ / "jobs" / ("job-" + std::to_string(n))); ++n) {
      jobs.push_back(ReadFile(folder_ / "jobs" / ("job-" + std::to_string(n))));
    }
    return jobs;
  }
};

TEST_F(CommandSinkTest, EachPrintoutIsOneJobOfTheCommand) {
  const std::string page_end = "\f\x1b@";
  // C is a hex digit and would join the \x1b escape, hence the split literal; the zero byte is
  // added apart because a C string ends at it.
  const std::string setup = std::string(
                                "\x1b"
                                "C") +
                            '\0' + "\x0b\r\n";
  // A screen print whose image bytes happen to hold a page end.
  const std::string screen = std::string("\x1bL\x03") + '\0' + page_end + "\r\n";
  {
    CommandPrinter printer(Recorder());
    printer.Write(setup);
    printer.Write("Lab Number AB123\r\n");
    printer.Write(page_end);
    EXPECT_EQ(Jobs().size(), 1u);
    // The 3 and 0 in its header count the image bytes, 3 + 0 * 256, just the length of page_end,
    // so the page end among them must not close the job.
    printer.Write(screen);
    printer.Write(page_end + "\r\n");
    // The line end after the page end already belongs to the third job.
    EXPECT_EQ(Jobs().size(), 2u);
    printer.Write("left without its page end");
  }
  EXPECT_THAT(Jobs(), ElementsAre(setup + "Lab Number AB123\r\n" + page_end, screen + page_end,
                                  "\r\nleft without its page end"));
}

TEST_F(CommandSinkTest, NothingPrintableLeftAtTheEndIsNoJob) {
  {
    CommandPrinter printer(Recorder());
    printer.Write(std::string("\x1b"
                              "C") +
                  '\0' + "\x0b\r\n");
  }
  EXPECT_TRUE(Jobs().empty());
}

TEST_F(CommandSinkTest, AFailedCommandGivesItsStatusAndWhatItSaid) {
  CommandPrinter failing("cat > /dev/null; echo 'lp: The printer is not responding.' >&2; exit 3");
  // The page end makes the command run within this Write, so its failure is thrown here.
  EXPECT_EQ(FailureOf([&] { failing.Write("a\f\x1b@"); }),
            "printer |cat > /dev/null; echo 'lp: The printer is not responding.' >&2; exit 3: "
            "the command exited with status 3: lp: The printer is not responding.");
  // A command that reads nothing still gets its job without stalling the program.
  CommandPrinter ignoring("true");
  EXPECT_EQ(FailureOf([&] { ignoring.Write(std::string(1 << 20, 'x') + "\f\x1b@"); }), "no error");
}

}  // namespace
}  // namespace platform
