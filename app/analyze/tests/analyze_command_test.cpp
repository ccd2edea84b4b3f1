// gdl-analyze on a raw-data file prints exactly what the program's routines
// give for the same run.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analysis/noise_filter.h"
#include "analysis/phi_distribution.h"
#include "analysis/phi_table.h"
#include "analysis/run_scaling.h"
#include "analysis/tests/analysis_test_support.h"

namespace gdl::testing {
namespace {

struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

class AnalyzeCommandTest : public AnalysisTest {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_.Path() / name, std::ios::binary) << bytes;
    return folder_.Path() / name;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(folder_.Path() / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Runs the command in the temporary folder.
  CommandResult Run(const std::string& arguments) const {
    const std::string command = "cd '" + folder_.Path().string() +
                                "' && '" GDL_ANALYZE_COMMAND "' " + arguments +
                                " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    CommandResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Read("out.txt");
    result.err = Read("err.txt");
    return result;
  }

  // The raw-data file the program writes for a run: free-format numbers,
  // CR LF line ends.
  static std::string RawFile(const std::vector<Integer>& counts) {
    std::string file =
        FreeFormat(static_cast<Integer>(counts.size())) + "\r\nAB\r\n123\r\nCORE 7\r\n";
    for (const Integer count : counts) file += FreeFormat(count) + "\r\n";
    return file;
  }

  // What the program's routines show and print for the run, in the
  // program's order.
  std::string RoutinesOutput(const std::vector<Integer>& counts, int delay, int passes) {
    SetRun(counts);
    SampleInfo.DelayFactor = static_cast<Single>(delay);
    ComputeClassBoundaries();
    display_.lines.clear();
    printer_.Clear();
    if (ScaleRun() && ComputePhi()) {
      bool result = true;
      for (int pass = 0; pass < passes && result; ++pass) {
        FilterRun();
        result = ComputePhi();
      }
      if (result) PrintPhiTable();
    }
    return display_.Text() + printer_.Bytes();
  }
};

// A settling run: the wait's readings, a rise, a fall to the baseline, a
// spike below the baseline and some noise.
std::vector<Integer> SettlingRun() {
  std::vector<Integer> counts;
  for (int i = 1; i <= 2400; ++i) {
    Extended level = 180;
    if (i >= 10 && i < 2200) level += 3000 * std::exp(-(i - 10) / 350.0L);
    counts.push_back(RoundToInteger(level + (i * 37) % 5 - 2));
  }
  counts[700] = 15;
  return counts;
}

struct CommandCase {
  const char* name;
  std::vector<Integer> counts;
  int delay;
  int passes;
  int status;
};

TEST_F(AnalyzeCommandTest, PrintsWhatTheRoutinesGive) {
  const std::vector<CommandCase> cases = {
      {"a settling run", SettlingRun(), 10, 0, 0},
      {"another delay, filtered twice", SettlingRun(), 4, 2, 0},
      {"a flat run gives no result", Repeated(1500, 240), 10, 0, 1},
      {"a run too short for its boundaries", Joined({Repeated(10, 100), {900}, Repeated(60, 100)}),
       10, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("RawDat2.dat", RawFile(c.counts));
    const std::string expected = RoutinesOutput(c.counts, c.delay, c.passes);

    const auto result = Run("RawDat2.dat --delay " + std::to_string(c.delay) + " --filter " +
                            std::to_string(c.passes));

    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.out, expected);
    EXPECT_EQ(result.err, "");
  }
  // The table as the printer gets it, and no PHIDUMMY left in the folder.
  EXPECT_NE(RoutinesOutput(SettlingRun(), 10, 0).find("\r\nNew 0 Phi = "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "PHIDUMMY"));
}

TEST_F(AnalyzeCommandTest, DefaultsAreDelayTenAndNoFilter) {
  Write("RawDat1.dat", RawFile(SettlingRun()));
  EXPECT_EQ(Run("RawDat1.dat").out, RoutinesOutput(SettlingRun(), 10, 0));
}

struct RefusedCase {
  const char* name;
  std::string arguments;
  std::string bytes;  // of bad.dat
  std::string message;
};

TEST_F(AnalyzeCommandTest, DamagedFilesAndBadOptionsExitWithStatusTwo) {
  const std::vector<RefusedCase> cases = {
      {"count above 4850", "bad.dat", " 4900 \r\nAB\r\n1\r\nS\r\n",
       "gdl-analyze: bad.dat is not a valid raw-data file: line 1: the point count is outside 0 "
       "to 4850\n"},
      {"count not matching the lines", "bad.dat", " 20 \r\nAB\r\n1\r\nS\r\n 5 \r\n",
       "gdl-analyze: bad.dat is not a valid raw-data file: the file ends at line 5, before the 20 "
       "counts that line 1 announces\n"},
      {"text for a count", "bad.dat", " 1 \r\nAB\r\n1\r\nS\r\nfive\r\n",
       "gdl-analyze: bad.dat is not a valid raw-data file: line 5: the count is not a number\n"},
      {"missing file", "missing.dat", "", "gdl-analyze: cannot read missing.dat\n"},
      {"negative delay", "bad.dat --delay -3", " 0 \r\nAB\r\n1\r\nS\r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.dat", c.bytes);
    const auto result = Run(c.arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    if (!c.message.empty()) {
      EXPECT_EQ(result.err, c.message);
    } else {
      EXPECT_NE(result.err, "");
    }
  }
}

}  // namespace
}  // namespace gdl::testing
