// The conversion rule of a real source, fed through its mailbox.
#include "signals/real_signal.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/status_notes.h"

namespace signals {
namespace {

using namespace std::chrono_literals;

class RealSignalTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::Notes().Post("signal", ""); }
  void Send(std::vector<double> counts) { signal_.Mailbox().Post(counts); }
  std::optional<std::int16_t> Convert() { return signal_.Sample(0, 0); }

  RealSignal signal_{"serial:/dev/ttyUSB0,9600"};
};

TEST_F(RealSignalTest, AConversionTakesTheMeanOfTheReadingsSinceTheLastOne) {
  Send({100, 101, 103});
  EXPECT_EQ(Convert(), 101);
  Send({10.5});
  EXPECT_EQ(Convert(), 10) << "rounds half to even, as the converter's mean";
  EXPECT_EQ(Convert(), 10) << "no new reading: the latest holds";
}

TEST_F(RealSignalTest, ReadingsBeyondTheConvertersRangeClip) {
  Send({40960});
  EXPECT_EQ(Convert(), 32767);
  Send({-40000});
  EXPECT_EQ(Convert(), -32768);
}

TEST_F(RealSignalTest, ASilentDeviceFailsItsConversionsAndSaysSoUntilItSendsAgain) {
  RealSignal signal("serial:/dev/ttyUSB0,9600", 30ms);
  EXPECT_EQ(signal.Sample(0, 0), std::nullopt) << "nothing came yet";
  signal.Mailbox().Post(std::vector<double>{200});
  EXPECT_EQ(signal.Sample(0, 0), 200);
  std::this_thread::sleep_for(40ms);  // the device's silence is on the wall clock
  EXPECT_EQ(signal.Sample(0, 0), std::nullopt);
  EXPECT_EQ(platform::Notes().Line(),
            "serial:/dev/ttyUSB0,9600: no reading for 1 s; conversions fail");
  signal.Mailbox().Post(std::vector<double>{300});
  EXPECT_EQ(signal.Sample(0, 0), 300);
  EXPECT_EQ(platform::Notes().Line(), "");
}

TEST_F(RealSignalTest, AGoneDeviceFailsEveryLaterConversion) {
  Send({200});
  signal_.Mailbox().Fail("the device is gone (Input/output error)");
  EXPECT_EQ(Convert(), std::nullopt);
  Send({300});
  EXPECT_EQ(Convert(), std::nullopt);
  EXPECT_EQ(platform::Notes().Line(),
            "serial:/dev/ttyUSB0,9600: the device is gone (Input/output error); conversions fail");
}

TEST_F(RealSignalTest, BadLinesAreCountedOnTheStatusLineAndTheReadingBeforeThemStands) {
  Send({200});
  EXPECT_EQ(Convert(), 200);
  signal_.Mailbox().PostBadLine("ERR");
  signal_.Mailbox().PostBadLine("\x1b[2Jjunk");
  EXPECT_EQ(Convert(), 200);
  EXPECT_EQ(platform::Notes().Line(),
            "serial:/dev/ttyUSB0,9600: 2 bad lines, the last \"?[2Jjunk\"");
}

}  // namespace
}  // namespace signals
