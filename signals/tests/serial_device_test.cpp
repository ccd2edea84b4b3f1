// A serial sensor on a pseudo-terminal pair the test makes.
#include <gtest/gtest.h>

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/status_notes.h"
#include "signals/open_signal.h"
#include "signals/serial_device.h"

namespace signals {
namespace {

using namespace std::chrono_literals;

class SerialDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    device_ = name;
  }
  void TearDown() override {
    if (master_ >= 0) close(master_);
    close(slave_);
    platform::Notes().Post("signal", "");
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::unique_ptr<RealSignal> Open(const std::string& options = "") {
    auto opened =
        OpenSignal(std::get<SourceChoice>(ParseSourceChoice("serial:" + device_ + options)),
                   &OpenSerialDevice);
    if (auto* error = std::get_if<std::string>(&opened)) ADD_FAILURE() << *error;
    auto* signal = std::get_if<std::unique_ptr<RealSignal>>(&opened);
    return signal ? std::move(*signal) : nullptr;
  }
  // Converts until `done` holds of the result, for a second at most.
  template <typename Done>
  std::optional<std::int16_t> ConvertUntil(RealSignal& signal, Done done) {
    std::optional<std::int16_t> counts;
    for (int tries = 0; tries < 100; ++tries) {
      counts = signal.Sample(0, 0);
      if (done(counts)) break;
      std::this_thread::sleep_for(10ms);
    }
    return counts;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string device_;
};

TEST_F(SerialDeviceTest, ReadingsInVoltsAndInCountsReachTheConverter) {
  Write("0.5\r\n");
  auto signal = Open();
  ASSERT_TRUE(signal);
  EXPECT_EQ(signal->Sample(0, 0), 1638);
  Write("-1.25\r\n");
  EXPECT_EQ(ConvertUntil(*signal, [](auto counts) { return counts != 1638; }), -4096);
  signal.reset();  // one reader on the line at a time

  Write("2405\n");
  auto in_counts = Open(",counts");
  ASSERT_TRUE(in_counts);
  EXPECT_EQ(in_counts->Sample(0, 0), 2405);
}

TEST_F(SerialDeviceTest, BadLinesAreSkippedAndShown) {
  Write("0.5\r\n");
  auto signal = Open();
  ASSERT_TRUE(signal);
  Write("OVERLOAD\r\n1.0\r\n");
  EXPECT_EQ(ConvertUntil(*signal, [](auto counts) { return counts == 3277; }), 3277);
  EXPECT_EQ(platform::Notes().Line(),
            "serial:" + device_ + ",9600: 1 bad line, the last \"OVERLOAD\"");
}

TEST_F(SerialDeviceTest, AClosedDeviceFailsItsConversionsWithTheSystemsReason) {
  Write("0.5\r\n");
  auto signal = Open();
  ASSERT_TRUE(signal);
  close(master_);
  master_ = -1;
  EXPECT_EQ(ConvertUntil(*signal, [](auto counts) { return !counts; }), std::nullopt);
  const std::string note = platform::Notes().Line();
  EXPECT_EQ(note.rfind("serial:" + device_ + ",9600: the device is gone (", 0), 0u) << note;
  EXPECT_TRUE(note.ends_with("); conversions fail")) << note;
}

TEST_F(SerialDeviceTest, ADeviceThatFallsSilentFailsItsConversionsUntilItSendsAgain) {
  RealSignal signal("serial:" + device_, 100ms);
  std::string error;
  signal.Attach(OpenSerialDevice(SourceChoice{SerialChoice{device_}}, signal.Mailbox(), error));
  ASSERT_EQ(error, "");
  Write("0.5\r\n");
  EXPECT_EQ(ConvertUntil(signal, [](auto counts) { return counts.has_value(); }), 1638);
  EXPECT_EQ(ConvertUntil(signal, [](auto counts) { return !counts; }), std::nullopt);
  EXPECT_EQ(platform::Notes().Line(),
            "serial:" + device_ + ": no reading for 1 s; conversions fail");
  Write("1\r\n");
  EXPECT_EQ(ConvertUntil(signal, [](auto counts) { return counts.has_value(); }), 3277);
  EXPECT_EQ(platform::Notes().Line(), "");
}

TEST_F(SerialDeviceTest, ASilentDeviceStopsTheStartUp) {
  auto opened =
      OpenSignal(std::get<SourceChoice>(ParseSourceChoice("serial:" + device_)), &OpenSerialDevice);
  ASSERT_TRUE(std::holds_alternative<std::string>(opened));
  EXPECT_EQ(std::get<std::string>(opened),
            "serial:" + device_ +
                ",9600: no reading in 3 s (is the sensor sending, at this baud "
                "rate?)");
}

TEST_F(SerialDeviceTest, ADeviceThatIsNoTerminalIsRefused) {
  auto opened =
      OpenSignal(std::get<SourceChoice>(ParseSourceChoice("serial:/dev/null")), &OpenSerialDevice);
  ASSERT_TRUE(std::holds_alternative<std::string>(opened));
  EXPECT_EQ(std::get<std::string>(opened).rfind("/dev/null: not a serial device (", 0), 0u)
      << std::get<std::string>(opened);
}

}  // namespace
}  // namespace signals
